#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted by its .clang-format. Works from a clone
# and from sources unpacked from an archive, without git.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
else
    find app base bench cli glyph platform tests tools ui \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run --Werror
