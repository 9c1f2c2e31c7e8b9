#!/usr/bin/env bash
# without_display.sh PROGRAM...: each window program, started where there is no display (none
# named, or one that does not answer), says so in one line and ends with status 1, as a command
# does, rather than with the toolkit's lines and an abort.
set -uo pipefail
failures=0
for program in "$@"; do
    name=$(basename "$program")
    for display in "" ":987"; do
        err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1 </dev/null)
        status=$?
        if ((status != 1)) || [[ $(wc -l <<<"$err") != 1 ]] ||
            [[ $err != "$name: there is no display to show the window on: "* ]]; then
            echo "without_display: $name with DISPLAY='$display' ended with $status: $err" >&2
            failures=$((failures + 1))
        fi
    done
done
exit $((failures > 0))
