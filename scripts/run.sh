#!/usr/bin/env bash
# Installs what is missing, builds, and starts Drelvo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display to show the dialog on; the command line works without one:" >&2
    exec build/drelvo-cli "汉"
fi
exec build/Drelvo
