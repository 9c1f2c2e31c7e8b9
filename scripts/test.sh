#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in legs:
#   1. the formatting of the tree;
#   2. every test in build/, and the Debian package: built, checked by lintian, unpacked
#      and run;
#   3. every test again under AddressSanitizer and UBSan in build-asan/ (the dialog offscreen);
#   4. the conversion alone, built with clang, its tests and a short libFuzzer run in
#      build-fuzz/ (skipped when clang is not there); the README's recipe for the command
#      line alone, in build-cli/, without the packages it does not name;
#   5. Drelvo, drelvo-cli, the font tools and their tests as Windows programs, cross-built with
#      MinGW-w64 in build-windows/ (with FreeType built from Debian's sources once, into
#      build-windows-libraries/) and run under Wine, on a virtual display of their own for the
#      dialog's windows; their output compared byte for byte with the Linux programs'; the
#      Windows zip and setup program made, the zip's programs run from a folder with a Chinese
#      name, the setup program installed and uninstalled.
# Each leg's output is shown as it comes; the last lines say, leg by leg, what passed, and the
# very last one how many tests passed, failed and were skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt keeps its runtime files in a folder of the user's own; run as root without a login
# session there is none, so the run has one of its own, which goes with it.
own_runtime_folder=""
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    own_runtime_folder=$(mktemp -d)
    export XDG_RUNTIME_DIR=$own_runtime_folder
fi
# Every temporary file of the run in a folder of its own, which goes with it: what the tools
# leave behind (Wine its servers' folders, one for each prefix) goes too.
own_temp_folder=$(mktemp -d)
export TMPDIR=$own_temp_folder

# The verdict of each leg, said at the end however the run ends.
verdicts=()
passed=0
failed=0
skipped=0
failed_leg=""
say_verdicts() {
    local status=$?
    echo
    echo "test: summary"
    local verdict
    for verdict in "${verdicts[@]}"; do echo "  $verdict"; done
    if [[ -n $failed_leg ]]; then
        echo "test: FAILED in: $failed_leg (see its output above); the run took $SECONDS s"
    elif ((status != 0)); then
        echo "test: FAILED (exit status $status); the run took $SECONDS s"
    else
        echo "test: everything passed; the run took $SECONDS s"
    fi
    echo "test: $passed passed, $failed failed, $skipped skipped"
}
trap 'say_verdicts; rm -rf "$own_temp_folder"; [[ -z $own_runtime_folder ]] || rm -rf "$own_runtime_folder"' EXIT

# leg NAME COMMAND...: runs one leg, its output shown and read for its counts: ctest's, and
# the comparison scripts' own closing lines.
leg() {
    local name=$1
    shift
    local log start=$SECONDS status
    log=$(mktemp)
    # In a subshell of its own that stops at the first command that fails, as this script does;
    # a function run where a failure is looked at (after || or in an if) would not stop. Its
    # output reaches the log through tee, which is not waited for: a server the leg leaves
    # running a while (Wine's) may hold the output open after the leg is done.
    set +e
    (
        set -e
        "$@"
    ) > >(tee "$log") 2>&1
    status=$?
    set -e
    # What came last is in the log once the log stops growing.
    local size=-1 now
    for _ in $(seq 50); do
        now=$(stat -c %s "$log")
        ((now == size)) && break
        size=$now
        sleep 0.1
    done
    local total=0 failures=0 skips=0 compared=""
    local line
    if line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1); then
        total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
        failures=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
        skips=$(grep -c '(Skipped)' "$log" || true)
    fi
    compared=$(grep -hoE '^(same_as_linux|package test|package_test \(Windows\)|install test): .*' "$log" |
        sed 's/^/; /' | tr -d '\n' || true)
    rm -f "$log"
    passed=$((passed + total - failures - skips))
    failed=$((failed + failures))
    skipped=$((skipped + skips))
    local counts=""
    ((total > 0)) && counts=", $((total - failures - skips)) tests passed, $failures failed, $skips skipped"
    if ((status == 0)); then
        verdicts+=("passed  $name ($((SECONDS - start)) s$counts)$compared")
    else
        verdicts+=("FAILED  $name ($((SECONDS - start)) s$counts)$compared")
        failed_leg=$name
        # A leg that failed without a failed test (a build, a comparison) counts as one.
        ((failures > 0)) || failed=$((failed + 1))
        exit "$status"
    fi
}

linux_tests() {
    ctest --preset dev --parallel "$(nproc)"
    tests/install/package_test.sh "$(scripts/package.sh)"
}
asan_tests() {
    cmake --preset asan
    cmake --build --preset asan --parallel "$(nproc)"
    ctest --preset asan --parallel "$(nproc)"
}
fuzz_tests() {
    cmake --preset fuzz
    cmake --build --preset fuzz --parallel "$(nproc)"
    ctest --preset fuzz --parallel "$(nproc)"
}
# The README's recipe for the command line alone, as on a machine with only the packages it
# names: what those do not bring is hidden from CMake (which is not to warn of the ones this
# build does not look for).
command_line_alone() {
    cmake -S . -B build-cli -DDRELVO_DIALOG=OFF -DDRELVO_BUILD_TESTS=OFF \
        -DDRELVO_BUILD_BENCHMARKS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Fontconfig=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >/dev/null
    cmake --build build-cli --parallel "$(nproc)" >/dev/null
    if [[ $(build-cli/drelvo-cli --all 温度) != "$(build/drelvo-cli --all 温度)" ]]; then
        echo "test: the command line built alone gives another table" >&2
        return 1
    fi
    echo "test: the command line built alone, without Qt, fontconfig or the test libraries"
}
windows_tests() {
    # Wine puts the dialog's windows on a display of this leg's own, which goes with it
    # however it ends.
    # Not local: the leg's subshell ends with it, however it ends, and takes them away then.
    display_number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_number" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_number"' EXIT
    for _ in $(seq 100); do
        [[ -s $display_number ]] && break
        sleep 0.1
    done
    [[ -s $display_number ]] || { echo "test: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$display_number")"

    scripts/install-windows-libraries.sh
    cmake --preset windows
    cmake --build --preset windows --parallel "$(nproc)"
    ctest --preset windows --parallel "$(nproc)"
    tests/windows/same_as_linux.sh build build-windows
    local windows_packages
    windows_packages=$(scripts/package-windows.sh)
    mapfile -t windows_packages <<<"$windows_packages"
    tests/windows/package_test.sh "${windows_packages[@]}" build
}

leg "build (the programs, the font and the tests)" scripts/build.sh
leg "the peers the tests compare with (lv_font_conv)" scripts/install-peers.sh
leg "formatting" scripts/check-format.sh
leg "tests in build/ and the Debian package" linux_tests
leg "tests under AddressSanitizer and UBSan" asan_tests
if command -v clang++ >/dev/null; then
    leg "clang build and fuzzers" fuzz_tests
else
    echo "test: clang++ is not installed; the fuzzer and the clang build are skipped" >&2
    verdicts+=("skipped clang build and fuzzers (no clang++)")
fi
leg "the command line alone" command_line_alone
leg "Windows programs under Wine, the same as Linux, zip and setup" windows_tests
