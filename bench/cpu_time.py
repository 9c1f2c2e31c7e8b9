"""Prints the median CPU and wall times, in ms, of two commands run in turn, and their ratios.

Usage: cpu_time.py RUNS COMMAND... -- COMMAND...

Output: CPU1 CPU2 CPU-RATIO WALL1 WALL2 WALL-RATIO

Each command runs RUNS times (after two runs to warm up), the first and the second taking
turns, so that what the machine does meanwhile falls on both alike. A run's CPU time is its
user and system time with its threads', as the kernel accounts it to the waiting parent.
A ratio is the median of each turn's first time over its second: on a shared machine whose
speed drifts by tens of percent over a minute, the two runs of one turn see the same
machine, where the medians of all the runs need not.
"""
import os
import statistics
import subprocess
import sys
import time


def main() -> None:
    runs = int(sys.argv[1])
    split = sys.argv.index("--")
    commands = [sys.argv[2:split], sys.argv[split + 1 :]]
    cpu: list[list[float]] = [[], []]
    wall: list[list[float]] = [[], []]
    for run in range(runs + 2):
        for which, command in enumerate(commands):
            with open(os.devnull, "wb") as null:
                start = time.perf_counter()
                child = subprocess.Popen(command, stdout=null, stderr=null)
                _, status, usage = os.wait4(child.pid, 0)
                end = time.perf_counter()
            if status != 0:
                sys.exit(f"cpu_time.py: {' '.join(command)} failed")
            if run >= 2:
                cpu[which].append((usage.ru_utime + usage.ru_stime) * 1000)
                wall[which].append((end - start) * 1000)
    fields = []
    for times in (cpu, wall):
        fields += [f"{statistics.median(taken):.1f}" for taken in times]
        fields.append(f"{statistics.median(a / b for a, b in zip(*times)):.3f}")
    print(" ".join(fields))


if __name__ == "__main__":
    main()
