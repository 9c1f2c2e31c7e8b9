#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the formatting of the tree;
#   2. every test in build/, and the Debian package: built, checked by lintian, unpacked
#      and run;
#   3. every test again under AddressSanitizer and UBSan in build-asan/ (the dialog offscreen);
#   4. the conversion alone, built with clang, its tests and a short libFuzzer run in
#      build-fuzz/ (skipped when clang is not there);
#   5. drelvo-cli, the font tools and their tests as Windows programs, cross-built with
#      MinGW-w64 in build-windows/ and run under Wine; their output compared byte for byte with
#      the Linux programs'; the Windows zip made, and its program run from a folder with a
#      Chinese name.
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

cmake --preset windows
cmake --build --preset windows --parallel "$(nproc)"
ctest --preset windows --parallel "$(nproc)"
tests/windows/same_as_linux.sh build build-windows
tests/windows/package_test.sh "$(scripts/package-windows.sh)" build
