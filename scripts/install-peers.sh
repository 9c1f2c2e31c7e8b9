#!/usr/bin/env bash
# Installs, from the npm registry, the peers whose output the tests and the benchmarks compare
# drelvo's with, into build/peer-tools, when they are not there yet: lv_font_conv, LVGL's own
# font converter, at the version the comparisons were checked with. Needs Node.js and npm.
#   scripts/install-peers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
peers=build/peer-tools
if [[ -x $peers/node_modules/.bin/lv_font_conv ]]; then
    exit 0
fi
if ! command -v npm >/dev/null; then
    echo "install-peers: npm is not installed: install Node.js and npm to compare with lv_font_conv" >&2
    exit 1
fi
mkdir -p "$peers"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! npm install --no-audit --no-fund --prefix "$peers" lv_font_conv@1.5.3 >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-peers: installing lv_font_conv from the npm registry failed (npm's words above)" >&2
    exit 1
fi
echo "install-peers: lv_font_conv $("$peers/node_modules/.bin/lv_font_conv" --version) in $peers"
