#!/usr/bin/env bash
# Installs what is missing and builds the programs, the font and the tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --parallel "$(nproc)"
