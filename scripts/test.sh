#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: all of them in build/, then the
# conversion and command-line tests again under AddressSanitizer and UBSan in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset dev --parallel "$(nproc)"

cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan --parallel "$(nproc)"
