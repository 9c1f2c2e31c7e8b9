#!/usr/bin/env bash
# Makes small real fonts of every kind the library reads, as seeds for font_fuzzer: subsets of
# the fonts Debian ships (GNU Unifont's OpenType face, WenQuanYi Zen Hei's TrueType collection),
# WOFF, BDF, PCF and gzipped PCF from the tests' own BDF fixture, a few lines of Unifont's .hex
# file and the first rows of the HZK16 the build made. Each seed is the fuzzer's two control
# bytes (a 16-dot cell, or 8 for the fixture; face 0) and the font.
#   make_font_seeds.sh OUTPUT_DIR FIXTURE_BDF HZK16
set -euo pipefail
out=$1
bdf=$2
hzk16=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

seed() {  # seed NAME CELL_BYTE FILE
    { printf "\\x$(printf %02x "$2")\\x00"; cat "$3"; } >"$out/$1"
}

# pyftsubset notes the tables it cannot subset and the fonts' old timestamps, which the seeds
# do not need: its words are shown only when it fails.
subset() {
    local words
    if ! words=$(pyftsubset "$@" 2>&1); then
        echo "$words" >&2
        return 1
    fi
}

text=汉字A가é
subset /usr/share/fonts/opentype/unifont/unifont.otf --text="$text" --no-prune-unicode-ranges \
    --output-file="$work/unifont.otf"
seed opentype 8 "$work/unifont.otf"
subset /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc --font-number=0 --text="$text" \
    --output-file="$work/zenhei.ttf"
seed truetype 8 "$work/zenhei.ttf"
subset /usr/share/fonts/opentype/unifont/unifont.otf --text="$text" --no-prune-unicode-ranges --flavor=woff \
    --output-file="$work/unifont.woff"
seed woff 8 "$work/unifont.woff"
seed bdf 0 "$bdf"
bdftopcf -o "$work/fixture.pcf" "$bdf"
seed pcf 0 "$work/fixture.pcf"
gzip -9n <"$work/fixture.pcf" >"$work/fixture.pcf.gz"
seed pcf-gzip 0 "$work/fixture.pcf.gz"
grep -E '^(0041|00E9|6C49|5B57|AC00):' /usr/share/unifont/unifont.hex >"$work/unifont.hex"
seed hex 8 "$work/unifont.hex"
head -c $((3 * 94 * 32)) "$hzk16" >"$work/HZK16"
seed hzk16 8 "$work/HZK16"
