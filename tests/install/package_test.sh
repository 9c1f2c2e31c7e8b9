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
for program in Drelvo drelvo-studio drelvo-cli make-hzk; do
    [[ $(readlink "$root/usr/bin/$program") == ../lib/drelvo/$program ]] ||
        fail "usr/bin/$program is no link into usr/lib/drelvo"
done
out=$(cd / && "$root/usr/bin/drelvo-cli" 汉) || fail "the packaged drelvo-cli failed"
[[ $out == "/*汉*/unsigned char X[32]={"* ]] || fail "the packaged drelvo-cli printed: $out"
[[ $("$root/usr/bin/drelvo-cli" --version) == "drelvo-cli $version" ]] ||
    fail "drelvo-cli --version is not the package's version $version"
for entry in io.github.drelvo.drelvo io.github.drelvo.drelvo.studio; do
    desktop-file-validate "$root/usr/share/applications/$entry.desktop"
    icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$entry.desktop")
    [[ -f $root/usr/share/icons/hicolor/32x32/apps/$icon.png ]] || fail "$entry has no icon $icon"
done
appstreamcli validate --no-net --pedantic \
    "$root/usr/share/metainfo/io.github.drelvo.drelvo.metainfo.xml" >/dev/null
[[ -f $root/usr/share/man/man1/drelvo-studio.1.gz ]] || fail "drelvo-studio has no man page"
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
# The studio opens its window, in English here, with the font it found beside it, and keeps
# its choices in the user's folder when it closes.
studio_home=$(mktemp -d)
studio=$(HOME=$studio_home XDG_CONFIG_HOME= LANG=C.UTF-8 LANGUAGE= xvfb-run -a bash -c '
    "$1" &
    program=$!
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --name "^Drelvo Studio$" 2>/dev/null | head -1)
        [[ -n $window ]] && break
        sleep 0.1
    done
    sleep 0.5
    [[ -n $window ]] && echo window
    xdotool search --onlyvisible --name "^Drelvo Studio$" 2>/dev/null | wc -l
    [[ -n $window ]] && timeout 5 xdotool windowfocus --sync "$window" key Escape 2>/dev/null
    for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    kill "$program" 2>/dev/null || echo closed' _ "$root/usr/bin/drelvo-studio" 2>/dev/null || true)
[[ $studio == $'window\n1\nclosed' ]] || fail "the studio did not start alone and close: $studio"
grep -qx 'layout=ks0108' "$studio_home/.config/drelvo/studio.ini" ||
    fail "the studio kept no settings in ~/.config/drelvo"
rm -rf "$studio_home"
# Without its font it says so: the check above can see a message box.
rm "$root/usr/lib/drelvo/HZK16"
[[ $(windows_shown) == "message box" ]] ||
    fail "without HZK16 the message box did not show: $(windows_shown)"
echo "package test: $(basename "$deb") unpacks and runs"
