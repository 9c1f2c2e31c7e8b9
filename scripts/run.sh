#!/usr/bin/env bash
# Installs what is missing, builds, and starts Drelvo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [[ -x build/Drelvo ]]; then
    exec build/Drelvo
fi
# Until the dialog is built, show the command line on a sample character.
exec build/drelvo-cli "汉"
