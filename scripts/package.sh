#!/usr/bin/env bash
# Builds the Debian package of Drelvo: the programs built for installing (with Debian's
# hardening flags, the C++ runtime and FreeType as shared libraries), installed into a
# staging root under /usr, with the copyright and a changelog, dependencies derived by
# dpkg-shlibdeps, and checked by lintian. Prints the package's path.
#   scripts/package.sh [OUTPUT_DIR]   (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
out=$(realpath -m "${1:-build-package}")
build=$out/build
root=$out/root
mkdir -p "$out"

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DDRELVO_BUILD_TESTS=OFF -DDRELVO_BUILD_BENCHMARKS=OFF -DDRELVO_STATIC_CXX_RUNTIME=OFF \
    >&2
cmake --build "$build" --parallel "$(nproc)" >&2
rm -rf "$root"
DESTDIR=$root cmake --install "$build" --strip >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
doc=$root/usr/share/doc/drelvo
install -D -m 644 data/copyright "$doc/copyright"
# Dated by the last commit, so that the same tree gives the same package.
date=$(date -R -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)")
sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$date/" data/changelog.in | gzip -9n >"$doc/changelog.gz"
gzip -9nf "$root"/usr/share/man/man1/*.1

# Recommended: the Song face the dialog is laid out for, a sans face for Drelvo Studio, and a
# whole input method for Chinese. Of each choice apt installs the first package when none is
# installed, so the Pinyin engine comes first: a bare system gets fcitx5 with its Pinyin and
# its Qt 6 front end, one with fcitx5 or with IBus and its Pinyin keeps what it has.
recommends="fonts-arphic-uming, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n"
recommends+=", fcitx5-chinese-addons | ibus-libpinyin, fcitx5 | ibus, fcitx5-frontend-qt6 | ibus"
recommends+=", im-config"

# The shared libraries the programs use, and the packages that have them; dpkg-shlibdeps
# reads the package's name from a control file of its own.
shlibs=$out/shlibs
mkdir -p "$shlibs/debian"
printf 'Source: drelvo\n\nPackage: drelvo\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O -e"$root/usr/lib/drelvo/Drelvo" \
    -e"$root/usr/lib/drelvo/drelvo-studio" -e"$root/usr/lib/drelvo/drelvo-cli" \
    -e"$root/usr/lib/drelvo/make-hzk" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<CONTROL
Package: drelvo
Version: $version
Architecture: $arch
Maintainer: Drelvo developers <drelvo@example.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends, qt6-qpa-plugins
Recommends: $recommends
Section: electronics
Priority: optional
Description: dot matrices of Chinese characters for LCD firmware
 Drelvo reads the 16x16 dot matrix of a Chinese character (or an ASCII one)
 from an HZK16 font, lays its 32 bytes out for the LCD's scan mode (a KS0108
 controller, or one of two layouts of the Dias lab box) and prints them as a
 C array or as assembler DB lines, ready to paste into firmware.
 .
 Its command line, drelvo-cli, converts whole texts and font subsets in one
 run, from HZK grids of any size or from TrueType, OpenType, BDF, PCF and GNU
 Unifont fonts, in the byte orders of common LCD controllers. Drelvo Studio,
 drelvo-studio, does the same in a window, with the glyphs, the text on a
 128x64 display and the output shown as the choices change.
 .
 The package includes HZK16, made from GNU Unifont.
CONTROL

deb=$out/drelvo_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >&2
# Only reading the package: root, which builds it in the quick start, is no danger to it.
lintian_options=(--fail-on error --suppress-tags-from-file /dev/null)
((EUID == 0)) && lintian_options+=(--allow-root)
# Lintian leaves files of its own in TMPDIR; they go with a folder of this run's.
lintian_tmp=$(mktemp -d)
TMPDIR=$lintian_tmp lintian "${lintian_options[@]}" "$deb" >&2 || { rm -rf "$lintian_tmp"; exit 1; }
rm -rf "$lintian_tmp"
echo "$deb"
