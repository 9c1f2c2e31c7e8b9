#!/usr/bin/env bash
# Installs what is missing of what building and running the programs needs, builds them and the
# font (not the tests) into build/, and starts Drelvo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset run
cmake --build --preset run --parallel "$(nproc)"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display to show the dialog on; the command line works without one:" >&2
    exec build/drelvo-cli "汉"
fi
exec build/Drelvo
