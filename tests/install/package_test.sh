#!/usr/bin/env bash
# The Debian package unpacked into a scratch root (dpkg -x), as a user's system would have it:
# its programs run through their links with their font, its desktop files validate, and the
# dialog starts, under Xvfb, without the message that the font is missing.
#   package_test.sh DEB
set -euo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

dpkg -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
for program in Drelvo drelvo-cli make-hzk; do
    [[ $(readlink "$root/usr/bin/$program") == ../lib/drelvo/$program ]] ||
        fail "usr/bin/$program is no link into usr/lib/drelvo"
done
out=$(cd / && "$root/usr/bin/drelvo-cli" 汉) || fail "the packaged drelvo-cli failed"
[[ $out == "/*汉*/unsigned char X[32]={"* ]] || fail "the packaged drelvo-cli printed: $out"
[[ $("$root/usr/bin/drelvo-cli" --version) == "drelvo-cli $version" ]] ||
    fail "drelvo-cli --version is not the package's version $version"
desktop-file-validate "$root/usr/share/applications/io.github.drelvo.drelvo.desktop"
appstreamcli validate --no-net --pedantic \
    "$root/usr/share/metainfo/io.github.drelvo.drelvo.metainfo.xml" >/dev/null
for page in drelvo-cli make-hzk; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null) ||
        fail "$page.1 does not read"
    # Made in a locale that cannot write it, the page has question marks for 汉.
    [[ $text == *汉* && $text != *'??'* ]] || fail "$page.1 lost its Chinese text"
done
[[ $("$root/usr/bin/make-hzk" --version) == "make-hzk $version" ]] ||
    fail "make-hzk --version is not the package's version $version"

# The windows the dialog program shows within a few seconds, by their titles: its dialog is
# "Drelvo工具D5", a message box is captioned with the program's name, "Drelvo".
windows_shown() {
    xvfb-run -a bash -c '
        "$1" &
        program=$!
        for _ in $(seq 50); do
            xdotool search --onlyvisible --name "Drelvo工具D5" >/dev/null && break
            sleep 0.1
        done
        sleep 0.5
        xdotool search --onlyvisible --name "^Drelvo工具D5$" >/dev/null && echo dialog
        xdotool search --onlyvisible --name "^Drelvo$" >/dev/null && echo "message box"
        kill "$program"' _ "$root/usr/bin/Drelvo" 2>/dev/null || true
}
[[ $(windows_shown) == dialog ]] || fail "the dialog did not start alone: $(windows_shown)"
# Without its font it says so: the check above can see a message box.
rm "$root/usr/lib/drelvo/HZK16"
[[ $(windows_shown) == "message box" ]] ||
    fail "without HZK16 the message box did not show: $(windows_shown)"
echo "package test: $(basename "$deb") unpacks and runs"
