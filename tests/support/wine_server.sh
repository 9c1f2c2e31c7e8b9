#!/bin/sh
# wine_server.sh start|stop WINE WINESERVER LOG: the one wine server that Windows test programs
# share for a whole ctest run, in the prefix named by WINEPREFIX.
#   start: stops a server left from the tests' discovery (a second one would not start), starts
#          one that stays up between test programs, and makes the prefix ready before any test.
#   stop:  stops it.
# The server and the programs wineboot starts outlive this script, so their output goes to LOG:
# ctest waits for the end of the output of every process a test leaves behind.
set -u
action=$1 wine=$2 wineserver=$3 log=$4
case $action in
start)
    "$wineserver" -k 2>/dev/null
    if ! { "$wineserver" -p && "$wine" wineboot --init; } </dev/null >"$log" 2>&1; then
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
