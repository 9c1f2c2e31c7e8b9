#!/usr/bin/env bash
# package_test.sh ZIP LINUX_BUILD: the Windows zip unpacked into a folder with a Chinese name
# and its program run from there under Wine, as a user who downloads it would: it has what
# the zip promises, needs no DLL but the system's, finds the HZK16 beside it wherever it is
# started from, and prints what the Linux drelvo-cli prints.
set -euo pipefail
zip=$(realpath "$1")
linux=$(realpath "$2")
work=$(mktemp -d)
export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
wine_server=$(dirname "$(realpath "$0")")/../support/wine_server.sh
trap '"$wine_server" stop "$wine" "$wineserver" /dev/null; rm -rf "$work"' EXIT
fail() {
    echo "package_test (Windows): $*" >&2
    exit 1
}

# A new prefix, and one server kept up for all runs.
"$wine_server" start "$wine" "$wineserver" "$work/wine-server.log"

folder="$work/汉字 工具"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
program=$(find "$folder" -name drelvo-cli.exe)
[[ -n $program ]] || fail "no drelvo-cli.exe in the zip"
unpacked=$(dirname "$program")
for file in Drelvo.exe drelvo-cli.exe HZK16 README.txt COPYRIGHT.txt GPL-2.txt; do
    [[ -f $unpacked/$file ]] || fail "$file is missing from the zip"
done
grep -q "温" "$unpacked/README.txt" || fail "the README has no Chinese"
grep -q "Exit status" "$unpacked/README.txt" || fail "the README has no English"

# Statically linked: only DLLs that every Windows has.
for exe in "$program" "$unpacked/Drelvo.exe"; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -u)
    for dll in $dlls; do
        case ${dll,,} in
        kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | gdi32.dll | \
            comctl32.dll) ;;
        *) fail "$(basename "$exe") needs $dll, which Windows does not have" ;;
        esac
    done
done

# Started from its folder and from elsewhere, it reads the HZK16 beside it.
expected=$("$linux/drelvo-cli" --scan dias 汉)
from_folder=$(cd "$unpacked" && "$wine" drelvo-cli.exe --scan dias 汉) ||
    fail "drelvo-cli.exe failed in its folder"
[[ $from_folder == "$expected" ]] || fail "drelvo-cli.exe in its folder printed: $from_folder"
from_elsewhere=$(cd "$work" && "$wine" "$program" --scan dias 汉) ||
    fail "drelvo-cli.exe failed started from another folder"
[[ $from_elsewhere == "$expected" ]] || fail "drelvo-cli.exe printed: $from_elsewhere"
version=$("$wine" "$program" --version)
[[ $version == "$("$linux/drelvo-cli" --version)" ]] || fail "--version printed: $version"
# The dialog starts from there too, on the display of the test run, and finds the font: its
# window comes up with no message box before it.
if [[ -n ${DISPLAY:-} ]] && command -v xdotool >/dev/null; then
    (cd "$unpacked" && "$wine" Drelvo.exe) &
    started=$!
    dialog=""
    for _ in $(seq 100); do
        dialog=$(xdotool search --name "^Drelvo工具D5$" 2>/dev/null | head -1 || true)
        [[ -n $dialog ]] && break
        sleep 0.2
    done
    box=$(xdotool search --name "^Drelvo$" 2>/dev/null | head -1 || true)
    # Esc ends the dialog, and with it the program.
    [[ -n $dialog ]] && xdotool key --window "$dialog" Escape 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$started" 2>/dev/null || break
        sleep 0.2
    done
    kill "$started" 2>/dev/null || true
    [[ -n $dialog ]] || fail "Drelvo.exe showed no dialog from $folder"
    [[ -z $box ]] || fail "Drelvo.exe showed a message box at start-up from $folder"
fi
echo "package_test (Windows): $(basename "$zip") runs from $folder"
