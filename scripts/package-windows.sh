#!/usr/bin/env bash
# Makes the Windows zip and the setup program that installs the same files: Drelvo.exe (the
# dialog), DrelvoStudio.exe (the studio) and drelvo-cli.exe (all statically linked, so they
# need no DLL beside them), the
# HZK16 they read, a README in Chinese and English, the copyright and GNU Unifont's licence,
# from the Windows build in build-windows/ (made here when it is not there yet). Prints the
# zip's path, then the setup program's.
#   scripts/package-windows.sh [OUTPUT_DIR]   (default build-windows-package)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
scripts/install-windows-libraries.sh >&2
out=$(realpath -m "${1:-build-windows-package}")
build=build-windows
cmake --preset windows >&2
cmake --build --preset windows --target Drelvo drelvo-studio drelvo-cli hzk16 --parallel "$(nproc)" >&2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=drelvo-$version-windows-x86_64
folder=$out/$name
rm -rf "$folder" "$out/$name.zip"
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/drelvo-cli.exe" "$build/drelvo-cli.exe"
x86_64-w64-mingw32-strip -o "$folder/Drelvo.exe" "$build/Drelvo.exe"
x86_64-w64-mingw32-strip -o "$folder/DrelvoStudio.exe" "$build/DrelvoStudio.exe"
cp "$build/HZK16" "$folder/HZK16"
# Text files with Windows line breaks, for Notepad.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' data/windows/README.txt >"$folder/README.txt"
sed -e 's|usr/lib/drelvo/HZK16|HZK16|' -e 's|On Debian systems, the complete|The complete|' \
    -e 's|"/usr/share/common-licenses/GPL-2"|GPL-2.txt, beside this file|' \
    -e 's/$/\r/' data/copyright >"$folder/COPYRIGHT.txt"
sed -e 's/$/\r/' /usr/share/common-licenses/GPL-2 >"$folder/GPL-2.txt"
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")
# The setup program installs the same files.
makensis -V2 -DVERSION="$version" -DFILES="$folder" -DICON="$PWD/app/Drelvo.ico" \
    -DOUTFILE="$out/$name-setup.exe" data/windows/drelvo-setup.nsi >&2
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
