#!/usr/bin/env bash
# same_as_linux.sh LINUX_BUILD WINDOWS_BUILD: the Windows programs under Wine against the Linux
# ones, byte for byte:
#   - the HZK16 that make-hzk.exe wrote against the one make-hzk wrote, and an HZK24 from a
#     TrueType font;
#   - every character of the GB2312 grid and the ASCII range, as one table, in every scan mode
#     and every format (and in GBK, and read from a GBK file);
#   - one character at a time, as the dialog's users know it, for a sample of characters in
#     every scan mode and format;
#   - usage errors and failures: the same messages and the same exit status;
#   - the same tables from TrueType (each face of a collection, outlines and bitmap strikes),
#     OpenType, WOFF2, PCF and gzipped PCF fonts, at several sizes;
#   - the dialog: what its controls show for every character of the grid and ASCII.
# Each run's standard output, standard error and exit status must be the same. The fonts and
# files are named by relative paths, so the texts that name them are the same on both systems.
set -uo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
export WINEPREFIX="$windows/wine-prefix" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
wine_server=$(dirname "$(realpath "$0")")/../support/wine_server.sh

work=$(mktemp -d)
# One server for all runs, not one started and stopped for each: a run that starts as the
# server of the one before shuts down fails.
trap '"$wine_server" stop "$wine" "$wineserver" /dev/null; rm -rf "$work"' EXIT
"$wine_server" start "$wine" "$wineserver" "$work/wine-server.log" || exit 1
cd "$work" || exit 1

failures=0
fail() {
    echo "same_as_linux: $*" >&2
    failures=$((failures + 1))
}

if ! cmp "$linux/HZK16" "$windows/HZK16"; then fail "the HZK16 fonts differ"; fi
cp "$linux/HZK16" HZK16

# The GB2312 grid: every code of rows 0xA1 to 0xF7 that GB2312 has, as code page 936 text
# (the characters the programs read) in GBK and in UTF-8. A row with empty cells is taken cell
# by cell.
declare -a escape
for byte in {32..254}; do escape[byte]=$(printf '\\%o' "$byte"); done
is_gb2312() { printf '%b' "$1" | iconv -f GB2312 -t UTF-8 >/dev/null 2>&1; }
for first in {161..247}; do
    row=""
    for second in {161..254}; do row+="${escape[first]}${escape[second]}"; done
    if is_gb2312 "$row"; then
        printf '%b' "$row"
        continue
    fi
    for second in {161..254}; do
        cell="${escape[first]}${escape[second]}"
        if is_gb2312 "$cell"; then printf '%b' "$cell"; fi
    done
done >grid.gbk
iconv -f CP936 -t UTF-8 grid.gbk >grid.txt
printf '%b' "$(printf '%s' "${escape[@]:32:95}")" >ascii.txt
echo "same_as_linux: $(iconv -f UTF-8 -t UTF-32LE grid.txt | wc -c | awk '{print $1 / 4}') GB2312 characters, 95 ASCII"

# run NAME ARGS...: drelvo-cli with ARGS on both systems, in the background, each with its
# standard output, standard error and exit status in NAME.linux.* and NAME.windows.*. With
# windows_last set, Windows gets it in place of the last argument.
runs=()
windows_last=""
run() {
    local name=$1
    shift
    local windows_args=("$@")
    if [[ -n $windows_last ]]; then windows_args[-1]=$windows_last; fi
    runs+=("$name")
    printf '%s ' "${windows_args[@]}" >"$name.args"
    while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n; done
    {
        "$linux/drelvo-cli" "$@" >"$name.linux.out" 2>"$name.linux.err"
        echo $? >"$name.linux.status"
        # drelvo-cli says why whenever it fails, so a failure without a word on either stream
        # is Wine's, not starting the program under load: that run is tried once more.
        local try status
        for try in 1 2; do
            "$wine" "$windows/drelvo-cli.exe" "${windows_args[@]}" >"$name.windows.out" \
                2>"$name.windows.err"
            status=$?
            if ((status == 0)) || [[ -s $name.windows.out || -s $name.windows.err ]]; then break; fi
            echo "same_as_linux: $name: Wine gave status $status and no output; once more" >&2
        done
        echo "$status" >"$name.windows.status"
    } &
}

# run_gbk NAME ARGS... TEXT: as run, with TEXT as GBK bytes for Linux and as UTF-8 for Windows,
# where every argument is Unicode text.
run_gbk() {
    windows_last=${*: -1}
    run "${@:1:$#-1}" "$(printf %s "$windows_last" | iconv -f UTF-8 -t GBK)"
    windows_last=""
}

scans=(ks0108 dias-corrected dias ssd1306 sh1106 st7565 st7920)
formats=(c hex bin)
for scan in "${scans[@]}"; do
    for format in "${formats[@]}"; do
        run "table-$scan-$format" --font HZK16 --input grid.txt --input ascii.txt --scan "$scan" \
            --format "$format" --preview
    done
done
run "custom" --font HZK16 --input grid.txt --bytes strips --bit-order lsb --negative
run "gbk-file" --font HZK16 --input grid.gbk --input-encoding gbk --encoding gbk --unique --sort
run "codes" --font HZK16 --input ascii.txt --code unicode --skip-ascii --format none --preview

# The fonts FreeType reads, under names of their own here: a TrueType collection (each of its
# faces, outlines and bitmap strikes), OpenType, WOFF2, PCF and gzipped PCF.
ln -s /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc zenhei.ttc
ln -s /usr/share/fonts/opentype/unifont/unifont.otf unifont.otf
ln -s /usr/share/fonts/X11/misc/wenquanyi_12pt.pcf song16.pcf
gzip -9n </usr/share/fonts/X11/misc/wenquanyi_9pt.pcf >song12.pcf.gz
pyftsubset unifont.otf --text-file=grid.txt --no-prune-unicode-ranges --flavor=woff2 \
    --output-file=unifont.woff2 2>/dev/null ||
    fail "pyftsubset could not make a WOFF2 font"
# make-hzk from an outline font: the same HZK24, and the same words about it.
mkdir -p make-hzk.linux make-hzk.windows
(cd make-hzk.linux && "$linux/tools/make-hzk" --size 24 ../zenhei.ttc HZK24 2>err)
(cd make-hzk.windows && "$wine" "$windows/tools/make-hzk.exe" --size 24 ../zenhei.ttc HZK24 2>err)
[[ -s make-hzk.linux/HZK24 ]] || fail "make-hzk made no HZK24: $(cat make-hzk.linux/err)"
for file in HZK24 err; do
    cmp -s "make-hzk.linux/$file" "make-hzk.windows/$file" ||
        fail "make-hzk from a TrueType font: the ${file/err/messages} differ"
done
run "zenhei-0-16" --font zenhei.ttc --size 16 --input grid.txt --input ascii.txt --preview
run "zenhei-1-24" --font zenhei.ttc --face 1 --size 24 --input grid.txt --scan ssd1306 --format hex
run "zenhei-2-12" --font zenhei.ttc --face 2 --size 12 --input grid.txt --input ascii.txt \
    --scan st7920 --preview
run "zenhei-2-32x24" --font zenhei.ttc --face 2 --size 32x24 --input grid.txt --format bin
run "zenhei-narrow" --font zenhei.ttc --widths proportional --offset 1,-1 --strings \
    --all "当前温度 23.5℃"
run "zenhei-missing" --font zenhei.ttc --all "温😀度"
run "zenhei-faces" --list-faces zenhei.ttc
run "zenhei-no-face" --font zenhei.ttc --face 3 温
run "unifont-otf" --font unifont.otf --input grid.txt --input ascii.txt --scan dias --preview
run "unifont-woff2" --font unifont.woff2 --input grid.txt --format hex --assembler sdas8051
run "song-pcf" --font song16.pcf --input grid.txt --input ascii.txt --scan sh1106 --preview
run "song-pcf-gzip" --font song12.pcf.gz --size 12 --input grid.txt --format bin
run "song-pcf-wrong-size" --font song16.pcf --size 24 温

# One character at a time: the first and last of the grid, ASCII, full-width and symbols.
sample=(啊 齄 A '~' ' ' Ａ 、 ① ㄅ)
n=0
for character in "${sample[@]}"; do
    for scan in "${scans[@]}"; do
        for format in c hex; do
            run "one-$((n++))" --font HZK16 --scan "$scan" --format "$format" "$character"
        done
    done
done
run "text" --font HZK16 "温度 and more"
# Words as the command line splits them on Windows: spaces, quotes and backslashes in them, an
# empty one.
run "quoted-words" --font HZK16 --all 'a "q"  b\c\\d\"e\' --format hex
run "extra-words" --font HZK16 温 'b "c' 'd\' '' '\\"'
run "preview" --font HZK16 --format none --preview 温

# What the Linux tests try as bad input.
printf '\xff\xfe' >bad.txt
run "no-text"
run "unknown-option" --colour 温
run "bad-size" --size 65 温
run "bad-scan" --scan ks0109 温
run "bad-name" --all 温 --name 2x
run "none-without-preview" --all 温 --format none
run "missing-font" --font missing.hzk 温
run "folder-font" --font . 温
run "face" --font HZK16 --face 1 温
run "short-font" --font ascii.txt 温
run "wrong-cell-size" --font HZK16 --size 12 温
head -c $((94 * 94 * 24)) HZK16 >HZK12
run "hzk12-at-16-dots" --font HZK12 --all 温度
{ printf '\xef\xbb\xbf\r\n'; grep -E '^(6E29|5EA6):' /usr/share/unifont/unifont.hex; } >bom.hex
run "hex-after-byte-order-mark" --font bom.hex --all 温度
run "unique-far-apart" --font HZK16 --all 开始/停止/开始/停止 --skip-ascii --unique
run "outside-grid" --font HZK16 丂
run_gbk "outside-grid-gbk" --font HZK16 --encoding gbk 丂
run_gbk "one-gbk" --font HZK16 --encoding gbk --scan dias --format hex 温度
run "missing-input" --font HZK16 --input missing.txt
run "bad-input" --font HZK16 --input bad.txt --input-encoding utf-8
run "missing-output-folder" --font HZK16 --all 温 -o missing/out.c
run "output-is-font" --font HZK16 --all 温 -o HZK16
# Every file a run reads is kept from every file it writes, however they are spelled.
mkdir -p folder
run "header-is-table" --font HZK16 --all 温 -o new.c -H ./new.c
run "output-is-ascii-font" --font HZK16 --all A温 --ascii-font bom.hex -o bom.hex
run "header-is-ascii-font" --font HZK16 --all A温 --ascii-font bom.hex -H ./bom.hex
run "output-is-text" --font HZK16 --input ascii.txt -o ascii.txt
run "header-is-folder" --font HZK16 --all 温 -o kept.c -H folder
windows_last=NUL
run "output-to-null" --font HZK16 --all 温 -o /dev/null
windows_last=""
# A .hex line appended for a character wins over the earlier one, whatever was missed before.
{ cat bom.hex; echo "6E29:$(printf 'F%.0s' {1..64})"; } >override.hex
run "hex-override" --font override.hex --all 温😀温 --skip-missing
run "strings-emptied-line" --font HZK16 --all $'温\n😀\n度' --strings --skip-missing
run "proportional-offset" --font zenhei.ttc --all "A1温" --widths proportional --offset 3,0
run "c23-keyword-name" --font HZK16 --all 温 --name bool
run "sdas-long-name" --font HZK16 --all 温 --format hex --assembler sdas8051 \
    --name "$(printf 'n%.0s' {1..234})"

wait
for name in "${runs[@]}"; do
    for part in out err status; do
        if ! cmp -s "$name.linux.$part" "$name.windows.$part"; then
            fail "drelvo-cli $(cat "$name.args"): the standard ${part/out/output} differs"
            diff <(od -c "$name.linux.$part" | head -20) <(od -c "$name.windows.$part" | head -20) >&2
        fi
    done
done

# The dialog: every character of the grid and ASCII through the controls of each system's
# form of it (Qt on Linux, the Win32 API under Wine), with the font beside the program.
dialog_grid=tests/ui/grid/dialog-grid
cp HZK16 "$linux/$(dirname "$dialog_grid")/HZK16"
cp HZK16 "$windows/$(dirname "$dialog_grid")/HZK16"
cat ascii.txt grid.gbk >dialog.gbk
QT_QPA_PLATFORM=offscreen "$linux/$dialog_grid" dialog.gbk dialog.linux 2>/dev/null ||
    fail "the Linux dialog failed on the grid"
"$wine" "$windows/$dialog_grid.exe" dialog.gbk dialog.windows || fail "the Windows dialog failed"
if cmp -s dialog.linux dialog.windows; then
    echo "same_as_linux: the dialogs show the same for $(grep -c '^/\*' dialog.linux) characters"
else
    fail "the dialogs show different texts"
    diff <(od -c dialog.linux | head -20) <(od -c dialog.windows | head -20) >&2
fi

if ((failures > 0)); then
    echo "same_as_linux: $failures differences" >&2
    exit 1
fi
echo "same_as_linux: ${#runs[@]} runs, the same on both systems"
