#!/bin/sh
# wine_server.sh start|stop WINE WINESERVER LOG: the one wine server that Windows test programs
# share for a whole ctest run, in the prefix named by WINEPREFIX.
#   start: makes the prefix ready before any test (it may be new), stops the server that did it
#          or that the tests' discovery left (a second one would not start), starts one that
#          stays up between test programs, and starts Wine's own services under it.
#   stop:  stops it.
# The server and Wine's services outlive this script, so their output goes to LOG: ctest waits
# for the end of the output of every process a test leaves behind, and services that the
# first test program started would hold that test's output open.
set -u
action=$1 wine=$2 wineserver=$3 log=$4
# The dialog's font, 宋体, and the dialog manager's own, MS Shell Dlg, are Windows fonts: the
# prefix maps them to an installed CJK face (Debian's fonts-wqy-zenhei). Without it Wine's
# controls show no Chinese, and its edit control fails on some symbols (U+02C9).
map_fonts() {
    fonts=$(mktemp)
    {
        printf '\377\376'
        printf '%s\r\n\r\n%s\r\n' 'Windows Registry Editor Version 5.00' \
            '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' |
            iconv -f UTF-8 -t UTF-16LE
        for face in SimSun 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft YaHei UI' "$(printf '\345\256\213\344\275\223')"; do
            printf '"%s"="WenQuanYi Zen Hei"\r\n' "$face" | iconv -f UTF-8 -t UTF-16LE
        done
    } >"$fonts"
    "$wine" regedit "$fonts"
    status=$?
    rm -f "$fonts"
    return $status
}

case $action in
start)
    if ! {
        "$wine" wineboot --init && map_fonts && { "$wineserver" -k || true; } &&
            "$wineserver" -p && "$wine" wineboot
    } </dev/null >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
    ;;
stop) "$wineserver" -k ;;
*)
    echo "usage: wine_server.sh start|stop WINE WINESERVER LOG" >&2
    exit 2
    ;;
esac
