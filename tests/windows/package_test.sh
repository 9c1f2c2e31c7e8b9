#!/usr/bin/env bash
# package_test.sh ZIP SETUP LINUX_BUILD: the Windows zip and setup program used under Wine as a
# user who downloads them would.
#   - The zip unpacked into a folder with a Chinese name: it has what it promises, its programs
#     need no DLL but the system's, find the HZK16 beside them wherever they are started from,
#     and print what the Linux drelvo-cli prints.
#   - The setup program, silent, for everyone and for the current user alone, with drelvo-cli
#     added to the PATH: the programs run from where it put them and from the PATH, Programs
#     and Features lists it, and its silent uninstaller leaves nothing behind: no file, no
#     Start-menu entry, no registry key, the PATH as it was.
set -euo pipefail
zip=$(realpath "$1")
setup=$(realpath "$2")
linux=$(realpath "$3")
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

# uninstaller_done: the uninstaller's copy of itself, which NSIS runs from the temporary folder
# (~nsu1.tmp\Un.exe; Au_.exe in older NSIS) and which goes on after the folder is gone, has
# ended too, so that the next setup or uninstaller meets nothing of it.
uninstaller_done() {
    for _ in $(seq 100); do
        pgrep -f '~nsu.*\.tmp.(Un|Au_)\.exe' >/dev/null || return 0
        sleep 0.2
    done
}

# uninstall UNINSTALLER ARGS...: the setup's silent uninstaller. Under load Wine now and then
# fails to start a program, without a word: the uninstaller is then started once more, and
# what it and Wine said shows when that fails too.
uninstall() {
    local uninstaller=$1 status=0
    shift
    for _ in 1 2; do
        "$wine" "$uninstaller" "$@" 2>"$work/uninstall.err" && return 0
        status=$?
        echo "package_test (Windows): $uninstaller gave status $status; once more" >&2
        uninstaller_done
        sleep 1
    done
    echo "package_test (Windows): $uninstaller $* gave status $status: $(cat "$work/uninstall.err")" >&2
    return 1
}

# starts_in FOLDER PROGRAM TITLE BOX: PROGRAM started from FOLDER, on the display of the test
# run, shows its window TITLE and no message box (captioned BOX, which may be TITLE too); Esc
# ends the window, and with it the program.
starts_in() {
    local folder=$1 program=$2 title=$3 box=$4
    (cd "$folder" && "$wine" "$program") &
    local started=$! window="" shown
    for _ in $(seq 100); do
        window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
        [[ -n $window ]] && break
        sleep 0.2
    done
    sleep 1
    shown=$(xdotool search --name "^($title|$box)\$" 2>/dev/null | sort -u | wc -l || true)
    [[ -n $window ]] && xdotool key --window "$window" Escape 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$started" 2>/dev/null || break
        sleep 0.2
    done
    kill "$started" 2>/dev/null || true
    [[ -n $window ]] || fail "$program showed no window from $folder"
    [[ $shown == 1 ]] || fail "$program showed a message box at start-up from $folder"
}

# dialog_starts_in FOLDER: Drelvo.exe started from FOLDER finds the font: its dialog comes up
# with no message box before it.
dialog_starts_in() {
    [[ -n ${DISPLAY:-} ]] && command -v xdotool >/dev/null || return 0
    starts_in "$1" Drelvo.exe "Drelvo工具D5" Drelvo
}

# studio_starts_in FOLDER: DrelvoStudio.exe started from FOLDER shows its window, in the
# prefix's language (English), and no message box; closed, it kept its choices in the user's
# application data. They are the user's, which no uninstaller takes, so the test takes them.
studio_starts_in() {
    [[ -n ${DISPLAY:-} ]] && command -v xdotool >/dev/null || return 0
    starts_in "$1" DrelvoStudio.exe "Drelvo Studio" "Drelvo Studio"
    local settings
    settings=$(find "$WINEPREFIX/drive_c/users" -maxdepth 4 -ipath '*/AppData/Roaming/Drelvo')
    [[ -f $settings/studio.ini ]] || fail "DrelvoStudio.exe kept no settings in AppData"
    rm -rf "$settings"
}

# A new prefix, and one server kept up for all runs.
"$wine_server" start "$wine" "$wineserver" "$work/wine-server.log"

folder="$work/汉字 工具"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
program=$(find "$folder" -name drelvo-cli.exe)
[[ -n $program ]] || fail "no drelvo-cli.exe in the zip"
unpacked=$(dirname "$program")
for file in Drelvo.exe DrelvoStudio.exe drelvo-cli.exe HZK16 README.txt COPYRIGHT.txt GPL-2.txt; do
    [[ -f $unpacked/$file ]] || fail "$file is missing from the zip"
done
grep -q "温" "$unpacked/README.txt" || fail "the README has no Chinese"
grep -q "Exit status" "$unpacked/README.txt" || fail "the README has no English"

# Statically linked: only DLLs that every Windows has.
for exe in "$program" "$unpacked/Drelvo.exe" "$unpacked/DrelvoStudio.exe"; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -u)
    for dll in $dlls; do
        case ${dll,,} in
        kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | gdi32.dll | \
            comctl32.dll | comdlg32.dll | ole32.dll) ;;
        *) fail "$(basename "$exe") needs $dll, which Windows does not have" ;;
        esac
    done
done

# The dialog's resources are filed under Chinese (PRC), as its version block says.
languages=$(x86_64-w64-mingw32-objdump -p "$unpacked/Drelvo.exe" |
    sed -n '/Language Table/{n;s/.*Entry: ID: \(0x[0-9a-f]*\).*/\1/p}' | sort -u)
[[ $languages == 0x000804 ]] || fail "Drelvo.exe has resources filed under $languages"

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
dialog_starts_in "$unpacked"
studio_starts_in "$unpacked"
echo "package_test (Windows): $(basename "$zip") runs from $folder"

# The setup program. Each way of installing is undone before the next, and must leave the
# prefix as it found it.
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Drelvo'
machine_path_key='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
path_value() {  # path_value KEY: the Path value's line, or nothing
    "$wine" reg query "$1" /v Path 2>/dev/null | tr -d '\r' | grep -i '^ *Path ' || true
}
drive_c="$WINEPREFIX/drive_c"
leftovers() {  # what of Drelvo the prefix holds: files, folders, registry keys
    find "$drive_c" -iname '*drelvo*' -not -path '*/temp/*' | sort
    "$wine" reg query "HKLM\\$uninstall_key" >/dev/null 2>&1 && echo "HKLM\\$uninstall_key"
    "$wine" reg query "HKCU\\$uninstall_key" >/dev/null 2>&1 && echo "HKCU\\$uninstall_key"
    return 0
}
[[ -z $(leftovers) ]] || fail "the new prefix already holds Drelvo: $(leftovers)"
cp "$setup" "$work/setup.exe"
for mode in AllUsers CurrentUser; do
    case $mode in
    AllUsers) root=HKLM path_key=$machine_path_key folder="$drive_c/Program Files/Drelvo" ;;
    CurrentUser)
        root=HKCU path_key='HKCU\Environment'
        folder=$(find "$drive_c/users" -maxdepth 3 -ipath '*/AppData/Local')/Programs/Drelvo
        ;;
    esac
    windows_folder=$("$wine" winepath -w "$folder" | tr -d '\r')
    if [[ $mode == CurrentUser ]]; then
        # A PATH of the user's own, with an entry inside the folder: the uninstaller must take
        # its own entry out and leave that one.
        "$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ \
            /d "C:\tools;$windows_folder\bin" /f >/dev/null 2>&1 || fail "cannot set the PATH"
    fi
    path_before=$(path_value "$path_key")
    (cd "$work" && "$wine" setup.exe /S "/$mode" /AddToPath) || fail "$mode: the setup failed"
    for file in Drelvo.exe DrelvoStudio.exe drelvo-cli.exe HZK16 README.txt COPYRIGHT.txt \
        GPL-2.txt uninstall.exe; do
        [[ -f $folder/$file ]] || fail "$mode: the setup put no $file in $folder"
    done
    for link in Drelvo "Drelvo Studio"; do
        [[ -n $(find "$drive_c" -path "*/Start Menu/Programs/Drelvo/$link.lnk") ]] ||
            fail "$mode: no Start-menu entry $link"
    done
    listed=$("$wine" reg query "$root\\$uninstall_key" 2>/dev/null | tr -d '\r')
    for value in "DisplayName *REG_SZ *Drelvo $("$linux/drelvo-cli" --version | awk '{print $2}')" \
        'QuietUninstallString.*uninstall.exe" /S' 'DisplayVersion' 'EstimatedSize'; do
        grep -q "$value" <<<"$listed" || fail "$mode: Programs and Features lacks $value: $listed"
    done
    [[ $(path_value "$path_key") == *";$windows_folder" ]] ||
        fail "$mode: the PATH does not end with $windows_folder: $(path_value "$path_key")"
    from_path=$(cd "$work" && "$wine" cmd /c "drelvo-cli.exe --scan dias 汉") ||
        fail "$mode: drelvo-cli.exe failed from the PATH"
    [[ $from_path == "$expected" ]] || fail "$mode: drelvo-cli.exe from the PATH printed: $from_path"
    dialog_starts_in "$folder"

    # The uninstaller copies itself away and returns at once: wait for its work to be done.
    uninstall "$folder/uninstall.exe" /S "/$mode" || fail "$mode: the uninstaller failed"
    for _ in $(seq 100); do
        if [[ ! -e $folder ]] && ! "$wine" reg query "$root\\$uninstall_key" >/dev/null 2>&1; then
            break
        fi
        sleep 0.2
    done
    uninstaller_done
    [[ -z $(leftovers) ]] || fail "$mode: the uninstaller left $(leftovers)"
    [[ $(path_value "$path_key") == "$path_before" ]] ||
        fail "$mode: the PATH was '$path_before', is '$(path_value "$path_key")'"
done
# Into a folder of the user's choosing with a Chinese name (/D=, which the choice of the kind of
# install must not replace), and out again with the folder.
chosen="$drive_c/汉字工具"
(cd "$work" && "$wine" setup.exe /S /CurrentUser '/D=C:\汉字工具') || fail "/D=: the setup failed"
[[ -f $chosen/drelvo-cli.exe ]] || fail "/D=: nothing in $chosen"
from_chosen=$("$wine" "$chosen/drelvo-cli.exe" --scan dias 汉) || fail "/D=: drelvo-cli.exe failed"
[[ $from_chosen == "$expected" ]] || fail "/D=: drelvo-cli.exe printed: $from_chosen"
uninstall "$chosen/uninstall.exe" /S || fail "/D=: the uninstaller failed"
for _ in $(seq 100); do
    [[ -e $chosen ]] || break
    sleep 0.2
done
uninstaller_done
[[ ! -e $chosen && -z $(leftovers) ]] || fail "/D=: the uninstaller left $chosen $(leftovers)"
# PATHs near the longest the setup program can read and change (NSIS strings hold 1,023
# characters): the folder is added where the PATH with it fits, and the uninstaller takes it out
# again, so the PATH after is the PATH before at every length.
for length in 1012 1013 1014 1023 1030; do
    long_path="C:\\$(printf 'x%.0s' $(seq $((length - 3))))"
    "$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f >/dev/null 2>&1 ||
        fail "cannot set a PATH of $length characters"
    path_before=$(path_value 'HKCU\Environment')
    (cd "$work" && "$wine" setup.exe /S /CurrentUser /AddToPath '/D=C:\Drelvo') ||
        fail "PATH of $length characters: the setup failed"
    added=$(path_value 'HKCU\Environment')
    if ((length + 10 <= 1023)); then
        [[ $added == *";C:\Drelvo" ]] || fail "a PATH of $length characters got no C:\Drelvo"
    else
        [[ $added == "$path_before" ]] || fail "a PATH of $length characters was changed"
    fi
    uninstall 'C:\Drelvo\uninstall.exe' /S || fail "PATH of $length characters: the uninstaller failed"
    for _ in $(seq 100); do
        [[ -e $drive_c/Drelvo ]] || break
        sleep 0.2
    done
    uninstaller_done
    [[ $(path_value 'HKCU\Environment') == "$path_before" ]] ||
        fail "a PATH of $length characters is not what it was after the uninstall"
done
"$wine" reg delete 'HKCU\Environment' /v Path /f >/dev/null 2>&1 || true
[[ -z $(leftovers) ]] || fail "the long PATHs' installs left $(leftovers)"
echo "package_test (Windows): $(basename "$setup") installs for everyone, for one user and where asked, and uninstalls"
