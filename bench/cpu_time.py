"""Prints the median CPU time, in ms, of two commands run in turn.

Usage: cpu_time.py RUNS COMMAND... -- COMMAND...

Each command runs RUNS times (after two runs to warm up), the first and the second taking
turns, so that what the machine does meanwhile falls on both alike. A run's CPU time is its
user and system time with its threads', as the kernel accounts it to the waiting parent.
"""
import os
import statistics
import subprocess
import sys


def main() -> None:
    runs = int(sys.argv[1])
    split = sys.argv.index("--")
    commands = [sys.argv[2:split], sys.argv[split + 1 :]]
    times: list[list[float]] = [[], []]
    for run in range(runs + 2):
        for command, taken in zip(commands, times):
            with open(os.devnull, "wb") as null:
                child = subprocess.Popen(command, stdout=null, stderr=null)
                _, status, usage = os.wait4(child.pid, 0)
            if status != 0:
                sys.exit(f"cpu_time.py: {' '.join(command)} failed")
            if run >= 2:
                taken.append((usage.ru_utime + usage.ru_stime) * 1000)
    print(" ".join(f"{statistics.median(taken):.1f}" for taken in times))


if __name__ == "__main__":
    main()
