#!/usr/bin/env bash
# Measures drelvo-cli side by side with its yardsticks and prints the ratios:
#   1. the whole GB2312 grid (7,445 characters and printable ASCII) to one C table, against
#      xxd -i printing the whole HZK16 as one C array;
#   2. one character, against xxd -i on a 32-byte file; and the runs that end by throwing
#      (--version, --help, a mistyped option), against the same;
#   3. the peak memory of run 1 against a bare "drelvo-cli 汉";
#   4. the rearrangement of one glyph, against copying its 32 bytes (Google Benchmark);
#   4b. the peak memory of tables of large inputs (10 MB of Chinese text, 10 MB of ASCII),
#      per MB of input, against xxd -i of the same file, and against the table's own bytes;
#      with --unique, against xxd -i alone;
#   5. the whole grid rendered from an outline font (LXGW WenKai) at 16 dots as an LVGL font
#      at 4 bits a dot, compressed, against lv_font_conv (installed from the npm registry into
#      build/peer-tools by scripts/install-peers.sh when npm is there) doing the same: wall
#      time, peak memory, and the bytes of both fonts compiled;
#   6. the CPU time of the whole grid from that face at 8 to 64 dots, against FreeType's own
#      loop loading and rendering the same glyphs (build/bench/freetype-loop): 21 runs each on
#      one core, the two taking turns, the median of the turns' ratios (bench/cpu_time.py);
#      and the instructions both run, as valgrind's callgrind counts them; then the CPU and
#      wall times of the same on every core, where drelvo-cli renders on several threads;
#   6b. pictures: a 128x64 logo (PNG) to a C array, against xxd -i of its 1,024 bytes; and a
#      1024x1024 photograph dithered by Floyd and Steinberg, against ImageMagick doing the
#      same onto black and white (both made by ImageMagick here: a drawing, and a fractal);
#   7. three characters from GNU Unifont's .hex file, against the same from HZK16;
#   7b. Drelvo Studio with the whole grid as its text: from a change of the text to the new
#      preview painted (build/bench/studio-preview, the median of 11 changes, Qt offscreen),
#      against drelvo-cli making the same table (run 1);
#   7c. Drelvo on Linux, from its start to its dialog shown, against a bare Qt 6 dialog
#      program (build/bench/bare-qt-dialog), both started by build/bench/show-and-close-x11 on
#      a display of the run's own; and the peak memory of both;
#   7d. the glyphs' quality over GB2312's 6,763 ideographs from the CJK outline fonts Debian
#      ships, at 8 to 64 dots (build/bench/glyph-quality): glyphs cut and strokes lost,
#      unhinted, auto-hinted and with the font's own hinting (FreeType's black and white, the
#      yardstick that loses strokes), and where the ink stands in the cell;
#   8. Drelvo.exe and DrelvoStudio.exe under Wine, from their start to their window shown,
#      against a bare Win32 dialog program (build-windows/bench/bare-dialog.exe), all timed by
#      show-and-close.exe, on a display of the run's own; and drelvo-cli.exe 汉 against a bare
#      console program (bare-hello.exe); all stripped, as the Windows package ships them.
# Every output goes to /dev/null. Builds first, installing what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the programs leave in the temporary folder (Wine its servers' folders) goes with it.
export TMPDIR=$work
cli=build/drelvo-cli

# Every cell of the grid, rows 0xA1..0xF7, through iconv's GB2312, which drops the empty ones,
# and back to GB2312's bytes (glibc's GB2312 and code page 936 give two of its symbols
# different code points, so the text stays in GBK); printable ASCII before it.
for row in $(seq 161 247); do
    for cell in $(seq 161 254); do printf "\\x$(printf %02x "$row")\\x$(printf %02x "$cell")"; done
done | { iconv -c -f GB2312 -t UTF-8 || true; } | iconv -f UTF-8 -t GB2312 >"$work/grid-hanzi.txt"
{ printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
  cat "$work/grid-hanzi.txt"; } >"$work/grid.txt"
head -c 32 build/HZK16 >"$work/glyph32.bin"

# mean(first) / mean(second) of a hyperfine CSV export
ratio() { ratio_of "$1" 1 2; }
# mean(row A) / mean(row B) of a hyperfine CSV export: ratio_of CSV A B
ratio_of() {
    awk -F, -v a="$2" -v b="$3" 'NR == a + 1 { x = $2 } NR == b + 1 { y = $2 } END { printf "%.2f", x / y }' "$1"
}
mean_ms() { awk -F, -v row="$2" 'NR == row + 1 { printf "%.1f", $2 * 1000 }' "$1"; }

hyperfine -N --warmup 5 --runs 50 --export-csv "$work/grid.csv" \
    "$cli --input $work/grid.txt -o /dev/null" "xxd -i build/HZK16"
hyperfine -N --warmup 10 --runs 300 --export-csv "$work/one.csv" \
    "$cli 汉" "xxd -i $work/glyph32.bin"
# A mistyped option exits with 2, which hyperfine is told to take.
hyperfine -N -i --warmup 10 --runs 300 --export-csv "$work/thrown.csv" \
    "xxd -i $work/glyph32.bin" "$cli --version" "$cli --help" "$cli --no-such-option"

convert -size 128x64 xc:white -fill black -draw "circle 32,32 32,6" \
    -draw "rectangle 70,12 118,52" -fill white -draw "rectangle 80,22 108,42" "$work/logo.png"
"$cli" --picture "$work/logo.png" --format bin -o "$work/logo.bin"
hyperfine -N --warmup 10 --runs 300 --export-csv "$work/logo.csv" \
    "$cli --picture $work/logo.png -o /dev/null" "xxd -i $work/logo.bin"
convert -size 1024x1024 -seed 7 plasma:fractal -colorspace gray "$work/photo.png"
convert xc:black xc:white +append "$work/black-and-white.png"
hyperfine -N --warmup 2 --runs 10 --export-csv "$work/photo.csv" \
    "$cli --picture $work/photo.png --dither floyd-steinberg --format bin -o /dev/null" \
    "convert $work/photo.png -dither FloydSteinberg -remap $work/black-and-white.png pbm:/dev/null"

hyperfine -N --warmup 5 --runs 100 --export-csv "$work/hex.csv" \
    "$cli --font /usr/share/unifont/unifont.hex --all 温度计" "$cli --all 温度计"

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
grid_kb=$(peak_kb "$cli" --input "$work/grid.txt")
bare_kb=$(peak_kb "$cli" 汉)

# Large inputs: the grid's text and the ASCII line repeated to 10 MB each, in UTF-8.
iconv -f CP936 -t UTF-8 "$work/grid.txt" >"$work/grid-utf8.txt"
while (($(stat -c %s "$work/large-chinese.txt" 2>/dev/null || echo 0) < 10000000)); do
    cat "$work/grid-utf8.txt" "$work/grid-utf8.txt" "$work/grid-utf8.txt" "$work/grid-utf8.txt" \
        >>"$work/large-chinese.txt"
done
head -c 10000000 "$work/large-chinese.txt" | iconv -c -f UTF-8 -t UTF-8 >"$work/large-cn.txt"
{ yes ' The quick brown fox jumps over the lazy dog, 0123456789 times.' || true; } |
    head -c 10000000 >"$work/large-ascii.txt"
memory_line() {  # memory_line NAME FILE
    local mb xxd_kb table_kb unique_kb bytes
    mb=$(awk -v b="$(stat -c %s "$2")" 'BEGIN { printf "%.2f", b / 1e6 }')
    xxd_kb=$(peak_kb xxd -i "$2")
    table_kb=$(peak_kb "$cli" --input "$2" --format bin)
    unique_kb=$(peak_kb "$cli" --input "$2" --format bin --unique)
    bytes=$("$cli" --input "$2" --format bin | wc -c)
    awk -v n="$1" -v mb="$mb" -v x="$xxd_kb" -v t="$table_kb" -v u="$unique_kb" -v g="$bytes" '
        BEGIN { printf "%s (%.1f MB): xxd -i %.1f MB a MB of input; table %.1f MB a MB of input, " \
                "%.2f times its own bytes; --unique %.1f MB in all, %.2f times xxd -i\n",
                n, mb, x / 1024 / mb, t / 1024 / mb, t * 1024 / g, u / 1024, u / x }'
}
memory_cn=$(memory_line "Chinese text" "$work/large-cn.txt")
memory_ascii=$(memory_line "ASCII text" "$work/large-ascii.txt")

build/drelvo-bench --benchmark_filter='BM_LayOut|BM_CopyGlyph' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
    | grep '_median' >"$work/layout.csv"
layout_ns() { awk -F, -v name="$1" 'index($0, name) { printf "%.1f", $3 }' "$work/layout.csv"; }

otf=/usr/share/fonts/opentype/unifont/unifont.otf
lv_font_conv=build/peer-tools/node_modules/.bin/lv_font_conv
if command -v npm >/dev/null; then scripts/install-peers.sh >/dev/null; fi
lvgl_line=""
if [[ -x $lv_font_conv ]]; then
    wenkai=/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf
    # The characters reach lv_font_conv through a file and the shell, as the ASCII ones
    # include quotes; drelvo-cli goes through the shell too, so both pay the same. Both
    # compress, lv_font_conv's default.
    printf 'exec %s --font %s --symbols "$(cat %s)" --size 16 --bpp 4 --format lvgl -o %s\n' \
        "$lv_font_conv" "$wenkai" "$work/grid-utf8.txt" "$work/theirs.c" >"$work/lv.sh"
    printf 'exec %s --font %s --input %s --size 16 --bpp 4 --compress --format lvgl -o %s\n' \
        "$cli" "$wenkai" "$work/grid.txt" "$work/ours.c" >"$work/drelvo-lvgl.sh"
    # lv_font_conv takes about a minute a run.
    hyperfine --warmup 1 --runs 2 --export-csv "$work/lvgl.csv" "sh $work/drelvo-lvgl.sh" \
        "sh $work/lv.sh"
    ours_kb=$(peak_kb sh "$work/drelvo-lvgl.sh")
    theirs_kb=$(peak_kb sh "$work/lv.sh")
    # The fonts' bytes as firmware holds them: each compiled against the format's declarations.
    font_bytes() {
        cc -c -O2 -DLV_LVGL_H_INCLUDE_SIMPLE -DLV_USE_FONT_COMPRESSED=1 -I tests/cli/lvgl \
            -o "$1.o" "$1"
        size "$1.o" | awk 'NR == 2 { print $4 }'
    }
    ours_bytes=$(font_bytes "$work/ours.c")
    theirs_bytes=$(font_bytes "$work/theirs.c")
    lvgl_line=$(awk -v a="$(mean_ms "$work/lvgl.csv" 1)" -v b="$(mean_ms "$work/lvgl.csv" 2)" \
        -v m="$ours_kb" -v n="$theirs_kb" -v x="$ours_bytes" -v y="$theirs_bytes" 'BEGIN {
            printf "%.1f ms against %.1f ms, ratio %.4f (target <= 0.01); peak memory %d KB against " \
                "%d KB, ratio %.3f (target <= 0.1); compiled %d bytes against %d, ratio %.3f " \
                "(target <= 1)", a, b, a / b, m, n, m / n, x, y, x / y }')
fi

# instructions COMMAND...: the instructions the command runs on one core, every thread's, as
# callgrind counts them.
instructions() {
    taskset -c 0 valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$work/callgrind.out"
}
outline_cpu=""
outline_threads=""
for size in 8 12 16 24 32 48 64; do
    cli_run=("$cli" --font "$otf" --size "$size" --input "$work/grid.txt" -o /dev/null)
    loop_run=(build/bench/freetype-loop "$otf" "$size" "$work/grid-utf8.txt")
    # Both on one core, where drelvo-cli renders on one thread as FreeType's loop does: the
    # cost of the code itself.
    read -r cli_ms loop_ms cpu_ratio _ < <(python3 bench/cpu_time.py 21 \
        taskset -c 0 "${cli_run[@]}" -- taskset -c 0 "${loop_run[@]}")
    outline_cpu+="  $size dots: $cli_ms ms; FreeType's loop $loop_ms ms; ratio $cpu_ratio"
    # The CPU times of one run and the next move by more than the 5 % asked for; the
    # instructions that callgrind counts do not, so they are given beside them.
    if command -v valgrind >/dev/null; then
        cli_instructions=$(instructions "${cli_run[@]}")
        loop_instructions=$(instructions "${loop_run[@]}")
        outline_cpu+="; instructions $cli_instructions against $loop_instructions, ratio"
        outline_cpu+=" $(awk -v a="$cli_instructions" -v b="$loop_instructions" 'BEGIN { printf "%.3f", a / b }')"
    fi
    outline_cpu+=$'\n'
    # On every core, where drelvo-cli renders a table of this size on several threads with a
    # face each: what the threads cost in CPU, and what they give back in waiting.
    read -r cli_ms loop_ms cpu_ratio cli_wall loop_wall wall_ratio < <(python3 bench/cpu_time.py 21 \
        "${cli_run[@]}" -- "${loop_run[@]}")
    outline_threads+="  $size dots: CPU $cli_ms ms against $loop_ms ms, ratio $cpu_ratio;"
    outline_threads+=" wall $cli_wall ms against $loop_wall ms, ratio $wall_ratio"$'\n'
done

# The dialogs' start, on a display of the run's own.
display=""
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    display=":$(cat "$work/display")"
fi

linux_dialog=""
if [[ -n $display && -x build/bench/show-and-close-x11 ]]; then
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
    launcher=build/bench/show-and-close-x11
    DISPLAY=$display hyperfine -N --warmup 5 --runs 60 --export-csv "$work/linux-start.csv" \
        "$launcher build/Drelvo" "$launcher build/bench/bare-qt-dialog" >/dev/null
    # The median of five, as a window's memory moves by some hundred KB from start to start.
    median_peak_kb() {
        for _ in 1 2 3 4 5; do DISPLAY=$display peak_kb "$@"; done | sort -n | sed -n 3p
    }
    drelvo_kb=$(median_peak_kb "$launcher" build/Drelvo)
    bare_dialog_kb=$(median_peak_kb "$launcher" build/bench/bare-qt-dialog)
    linux_dialog="Drelvo on Linux, start to dialog shown: $(mean_ms "$work/linux-start.csv" 1) ms;"
    linux_dialog+=" a bare Qt 6 dialog: $(mean_ms "$work/linux-start.csv" 2) ms;"
    linux_dialog+=" ratio $(ratio "$work/linux-start.csv") (target <= 1.1); peak memory"
    linux_dialog+=" $drelvo_kb KB against $bare_dialog_kb KB, ratio"
    linux_dialog+=" $(awk -v a="$drelvo_kb" -v b="$bare_dialog_kb" 'BEGIN { printf "%.2f", a / b }') (target <= 1.15)"
fi

dialog_start=""
if [[ -n $display && -x /usr/lib/wine/wine64 ]]; then
    scripts/install-windows-libraries.sh >/dev/null
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target Drelvo drelvo-studio drelvo-cli bare-dialog bare-hello \
        show-and-close >/dev/null
    # The programs as the Windows package ships them, stripped, beside their HZK16.
    shipped=$work/windows
    mkdir -p "$shipped"
    for program in Drelvo.exe DrelvoStudio.exe drelvo-cli.exe bench/bare-dialog.exe bench/bare-hello.exe; do
        x86_64-w64-mingw32-strip -o "$shipped/$(basename "$program")" "build-windows/$program"
    done
    cp build-windows/HZK16 "$shipped/HZK16"
    launcher=build-windows/bench/show-and-close.exe
    DISPLAY=$display WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all \
        tests/support/wine_server.sh start /usr/lib/wine/wine64 /usr/lib/wine/wineserver \
        "$work/wine-server.log"
    DISPLAY=$display WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all \
        hyperfine --warmup 2 --runs 20 --export-csv "$work/start.csv" \
        "/usr/lib/wine/wine64 $launcher '$shipped/Drelvo.exe' 'Drelvo工具D5'" \
        "/usr/lib/wine/wine64 $launcher '$shipped/bare-dialog.exe' 'Bare dialog'" \
        "/usr/lib/wine/wine64 $launcher '$shipped/DrelvoStudio.exe' 'Drelvo Studio'" \
        >/dev/null
    DISPLAY=$display WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all \
        hyperfine -N --warmup 5 --runs 60 --export-csv "$work/console.csv" \
        "/usr/lib/wine/wine64 $shipped/drelvo-cli.exe 汉" "/usr/lib/wine/wine64 $shipped/bare-hello.exe" \
        >/dev/null
    WINEPREFIX=$PWD/build-windows/wine-prefix /usr/lib/wine/wineserver -k || true
    dialog_start="Drelvo.exe under Wine, start to dialog shown: $(mean_ms "$work/start.csv" 1) ms;"
    dialog_start+=" a bare Win32 dialog: $(mean_ms "$work/start.csv" 2) ms;"
    dialog_start+=" ratio $(ratio "$work/start.csv") (target <= 1.2)"$'\n'
    dialog_start+="DrelvoStudio.exe under Wine, start to window shown: $(mean_ms "$work/start.csv" 3) ms;"
    dialog_start+=" ratio to the bare dialog $(ratio_of "$work/start.csv" 3 2) (target <= 1.2)"$'\n'
    dialog_start+="drelvo-cli.exe 汉 under Wine: $(mean_ms "$work/console.csv" 1) ms; a bare console"
    dialog_start+=" program: $(mean_ms "$work/console.csv" 2) ms; ratio $(ratio "$work/console.csv") (target <= 1.2)"
fi

studio_ms=""
if [[ -x build/bench/studio-preview ]]; then
    iconv -f CP936 -t UTF-8 "$work/grid.txt" >"$work/grid-studio.txt"
    studio_ms=$(QT_QPA_PLATFORM=offscreen build/bench/studio-preview "$work/grid-studio.txt" \
        build/HZK16 11 2>/dev/null)
fi

glyphs=$((95 + $(wc -c <"$work/grid-hanzi.txt") / 2))
echo
echo "whole grid ($glyphs characters) to a C table: $(mean_ms "$work/grid.csv" 1) ms;" \
    "xxd -i HZK16: $(mean_ms "$work/grid.csv" 2) ms; ratio $(ratio "$work/grid.csv") (target <= 1)"
echo "one character: $(mean_ms "$work/one.csv" 1) ms; xxd -i of 32 bytes:" \
    "$(mean_ms "$work/one.csv" 2) ms; ratio $(ratio "$work/one.csv") (target <= 1.2)"
echo "runs that end by throwing: --version $(mean_ms "$work/thrown.csv" 2) ms, --help" \
    "$(mean_ms "$work/thrown.csv" 3) ms, a mistyped option $(mean_ms "$work/thrown.csv" 4) ms;" \
    "xxd -i of 32 bytes: $(mean_ms "$work/thrown.csv" 1) ms; ratios $(ratio_of "$work/thrown.csv" 2 1)," \
    "$(ratio_of "$work/thrown.csv" 3 1), $(ratio_of "$work/thrown.csv" 4 1) (target <= 1.2)"
echo "peak memory: whole grid $grid_kb KB; one character $bare_kb KB;" \
    "ratio $(awk -v a="$grid_kb" -v b="$bare_kb" 'BEGIN { printf "%.2f", a / b }') (target <= 2)"
echo "peak memory of large inputs, one table of all their characters:"
echo "  $memory_cn"
echo "  $memory_ascii"
echo "one glyph laid out for KS0108: $(layout_ns 'BM_LayOut/0_median') ns; for dias-corrected:" \
    "$(layout_ns 'BM_LayOut/1_median') ns; copying its 32 bytes: $(layout_ns 'BM_CopyGlyph_median') ns" \
    "(target: KS0108 <= 30 ns)"
echo "a 128x64 logo to C: $(mean_ms "$work/logo.csv" 1) ms; xxd -i of its 1,024 bytes:" \
    "$(mean_ms "$work/logo.csv" 2) ms; ratio $(ratio "$work/logo.csv") (target <= 1.2)"
echo "a 1024x1024 photograph dithered (Floyd-Steinberg): $(mean_ms "$work/photo.csv" 1) ms;" \
    "ImageMagick: $(mean_ms "$work/photo.csv" 2) ms; ratio $(ratio "$work/photo.csv") (target < 1)"
echo "three characters from unifont.hex: $(mean_ms "$work/hex.csv" 1) ms; from HZK16:" \
    "$(mean_ms "$work/hex.csv" 2) ms; ratio $(ratio "$work/hex.csv") (target: as from HZK16)"
echo "CPU time of the whole grid from Unifont OpenType on one core, against FreeType's own loop (target <= 1.05):"
printf '%s' "$outline_cpu"
echo "The same on all $(nproc) cores (drelvo-cli on several threads), against the same loop:"
printf '%s' "$outline_threads"
if [[ -n $lvgl_line ]]; then
    echo "The whole grid from LXGW WenKai at 16 dots as an LVGL font, 4 bits a dot, compressed," \
        "against lv_font_conv: $lvgl_line"
fi
if [[ -n $studio_ms ]]; then
    echo "Drelvo Studio, the whole grid: a change to its new preview $studio_ms ms; drelvo-cli's" \
        "table $(mean_ms "$work/grid.csv" 1) ms; ratio" \
        "$(awk -v a="$studio_ms" -v b="$(mean_ms "$work/grid.csv" 1)" 'BEGIN { printf "%.1f", a / b }')" \
        "(stated, no target)"
fi
echo "The glyphs' quality over GB2312's 6,763 ideographs (target: none cut where the ink fits" \
    "the cell, no stroke lost, the ink's middle within a dot of the cell's):"
build/bench/glyph-quality 8,12,16,24,32,48,64 \
    /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc:0 /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc:1 \
    /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc:2 /usr/share/fonts/truetype/arphic/uming.ttc:0 \
    /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf \
    /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc:2 \
    /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc:2 \
    /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf \
    /usr/share/fonts/opentype/unifont/unifont.otf
if [[ -n $linux_dialog ]]; then echo "$linux_dialog"; fi
if [[ -n $dialog_start ]]; then echo "$dialog_start"; fi
