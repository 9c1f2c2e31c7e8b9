#!/usr/bin/env bash
# Builds the libraries that the Windows programs need and Debian has no MinGW-w64 build of:
# FreeType, and Brotli for its WOFF2 fonts. Both come from Debian's own source packages, with
# Debian's patches, fetched by apt-get from a source list of this script's own (the machine's apt
# configuration is left as it is; apt checks what it fetches against Debian's signed indices).
# They are built static with the project's MinGW-w64 toolchain into build-windows-libraries/,
# where the windows preset finds them; a later run finds them there and fetches nothing.
#   scripts/install-windows-libraries.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build-windows-libraries
prefix=$root/prefix
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
packages=(brotli freetype)

if [[ -f $prefix/built ]] && [[ $(<"$prefix/built") == "${packages[*]}" ]]; then
    exit 0
fi
rm -rf "$root"
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/src" "$prefix"

# Where Debian 12's sources are; the keyring is the one every Debian machine has.
cat >"$root/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt_options=(
    -o "Dir::Etc::sourcelist=$root/apt/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -qq
)
# apt's download user cannot write into a folder of root's; as root, fetch as root.
((EUID == 0)) && apt_options+=(-o APT::Sandbox::User=root)
fail() {
    echo "install-windows-libraries: $1" >&2
    exit 1
}
apt-get "${apt_options[@]}" update ||
    fail "cannot read Debian's source index from deb.debian.org; the Windows build needs it once"
(cd "$root/src" && apt-get "${apt_options[@]}" source "${packages[@]}" >/dev/null) ||
    fail "cannot fetch and unpack Debian's sources of ${packages[*]}"

build() {  # build SOURCE_DIR CMAKE_OPTIONS...
    local source=$1
    shift
    cmake -S "$source" -B "$source/build-windows" --toolchain "$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -Wno-dev --log-level=WARNING "$@" >/dev/null || fail "configuring $(basename "$source") failed"
    cmake --build "$source/build-windows" --parallel "$(nproc)" >/dev/null 2>&1 ||
        fail "building $(basename "$source") failed; see $source/build-windows"
    cmake --install "$source/build-windows" >/dev/null || fail "installing $(basename "$source") failed"
}

echo "install-windows-libraries: building Brotli and FreeType for Windows" >&2
build "$(echo "$root"/src/brotli-*/)" -DBROTLI_DISABLE_TESTS=ON
# Brotli builds its libraries both ways whatever it is asked; keep only the static ones, under
# the names that its pkg-config files give, so nothing links a DLL.
for part in common dec enc; do
    mv "$prefix/lib/libbrotli$part-static.a" "$prefix/lib/libbrotli$part.a"
    rm -f "$prefix/lib/libbrotli$part.dll.a" "$prefix/bin/libbrotli$part.dll"
done
# As Debian builds it for Linux, less what the programs never use: FreeType's own copy of zlib
# reads gzipped PCF and WOFF; no PNG (colour glyphs are refused anyway), no bzip2, no HarfBuzz.
build "$(echo "$root"/src/freetype-*/)" -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_ZLIB=FALSE -DFT_REQUIRE_BROTLI=TRUE
echo "${packages[*]}" >"$prefix/built"
