#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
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
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
scripts/check-format.sh
ctest --preset dev --parallel "$(nproc)"
tests/install/package_test.sh "$(scripts/package.sh)"

cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan --parallel "$(nproc)"

if command -v clang++ >/dev/null; then
    cmake --preset fuzz
    cmake --build --preset fuzz --parallel "$(nproc)"
    ctest --preset fuzz --parallel "$(nproc)"
else
    echo "test: clang++ is not installed; the fuzzer and the clang build are skipped" >&2
fi

# The README's recipe for the command line alone, as on a machine with only the packages it
# names: what those do not bring is hidden from CMake.
cmake -S . -B build-cli -DDRELVO_DIALOG=OFF -DDRELVO_BUILD_TESTS=OFF -DDRELVO_BUILD_BENCHMARKS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Fontconfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build build-cli --parallel "$(nproc)" >/dev/null
if [[ $(build-cli/drelvo-cli --all 温度) != "$(build/drelvo-cli --all 温度)" ]]; then
    echo "test: the command line built alone gives another table" >&2
    exit 1
fi

windows_start=$SECONDS
# Wine puts the dialog's windows on a display of this run's own, which goes with the run
# however it ends.
display_number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_number" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_number"' EXIT
for _ in $(seq 100); do
    [[ -s $display_number ]] && break
    sleep 0.1
done
[[ -s $display_number ]] || { echo "test: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_number")"

scripts/install-windows-libraries.sh
cmake --preset windows
cmake --build --preset windows --parallel "$(nproc)"
ctest --preset windows --parallel "$(nproc)"
tests/windows/same_as_linux.sh build build-windows
windows_packages=$(scripts/package-windows.sh)
mapfile -t windows_packages <<<"$windows_packages"
tests/windows/package_test.sh "${windows_packages[@]}" build
echo "test: the Windows leg took $((SECONDS - windows_start)) s; the whole run $SECONDS s"
