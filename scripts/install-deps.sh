#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the machine lacks of what the build and the tests
# need (all, the default), or of what building and running the Linux programs needs (run).
#   scripts/install-deps.sh [run|all]
set -euo pipefail

# What building and running the Linux programs needs: scripts/run.sh installs these alone.
run_packages=(
    cmake g++ make            # the build
    libcli11-dev              # command-line parsing
    libfreetype-dev pkg-config  # fonts other than HZK grids, and how to link them statically
    libfontconfig-dev         # the studio's list of the fonts installed on the system
    libstb-dev                # pictures: stb_image's PNG, BMP, GIF and JPEG decoders
    unifont                   # GNU Unifont, from which the build makes HZK16
    qt6-base-dev              # the dialog and the studio (Qt 6 Widgets)
    qt6-translations-l10n     # Qt's own words (message boxes' buttons) in Chinese
    fonts-arphic-uming        # a Song (Ming) face for the dialog's Chinese labels
    fonts-wqy-microhei        # a sans face for Drelvo Studio's Chinese words
    help2man                  # the command-line programs' man pages, from their --help
)
# What the tests, the benchmarks and the packages need besides.
test_packages=(
    clang-format              # the tree's formatting, checked by the tests
    clang libclang-rt-14-dev  # the libFuzzer targets and their sanitizers
    fonttools python3-brotli xfonts-utils  # small fonts of every kind (fuzzer seeds, WOFF2)
    xfonts-wqy fonts-wqy-zenhei  # Chinese bitmap (PCF) and TrueType fonts for the font tests
    fonts-droid-fallback      # a CJK face whose own line is not its em box, for the font tests
    fonts-noto-cjk fonts-lxgw-wenkai  # CJK outline faces the glyphs' quality is measured on
    libgtest-dev libgmock-dev # unit tests
    libbenchmark-dev          # benchmarks
    sdcc                      # the 8051 compiler the generated tables are tested with
    mcu8051ide                # an 8051 assembler of the classic syntax, likewise
    gcc-avr avr-libc binutils-avr  # the AVR compiler, its library and tools, likewise
    hyperfine xxd time        # the benchmarks, their yardstick and their peak memory
    imagemagick               # the yardstick of pictures' ditherings, and a reader of XBM
    valgrind                  # the benchmarks' counts of instructions (callgrind)
    dpkg-dev lintian          # the Debian package: its dependencies, and its check
    desktop-file-utils appstream  # validating the desktop entry and the AppStream metainfo
    bash-completion           # testing drelvo-cli's completion
    xvfb xauth xdotool qt6-qpa-plugins  # starting the packaged dialog on a virtual screen
    g++-mingw-w64-x86-64-posix wine64  # the conversion library as Windows programs, under Wine
    nsis                      # the Windows setup program
)
case ${1:-all} in
    run) packages=("${run_packages[@]}") ;;
    all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "install-deps: usage: scripts/install-deps.sh [run|all]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

if ((EUID != 0)); then
    echo "install-deps: missing Debian packages: ${missing[*]}; run this as root (or with sudo)" >&2
    exit 1
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# dpkg says some thousand lines as it sets the packages up, and debconf that it has no
# apt-utils to ask questions with (there are none to ask): all of it is kept in a log, and
# shown only when installing fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: installing the packages failed (apt-get's words above)" >&2
    exit 1
fi
echo "install-deps: done ($(grep -c '^Setting up ' "$log") packages set up)"
