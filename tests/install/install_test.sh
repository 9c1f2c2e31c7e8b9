#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `cmake --install` does for a user, and runs the
# installed programs through their links in bin/, from another folder.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -L $prefix/bin/drelvo-cli ]] || fail "bin/drelvo-cli is not a symbolic link"
[[ $(readlink "$prefix/bin/drelvo-cli") == ../lib/drelvo/drelvo-cli ]] ||
    fail "bin/drelvo-cli does not point into lib/drelvo"
[[ -f $prefix/lib/drelvo/HZK16 ]] || fail "HZK16 is not beside the programs"

# The font is found beside the real program, not beside the link or in the working folder.
expected=$("$build/drelvo-cli" 汉)
actual=$(cd / && "$prefix/bin/drelvo-cli" 汉) || fail "the installed drelvo-cli failed"
[[ $actual == "$expected" ]] || fail "the installed drelvo-cli printed: $actual"
[[ $("$prefix/bin/drelvo-cli" --version) == "drelvo-cli $version" ]] ||
    fail "drelvo-cli --version is not $version"

[[ $(readlink "$prefix/bin/make-hzk") == ../lib/drelvo/make-hzk ]] ||
    fail "bin/make-hzk does not point into lib/drelvo"
[[ $("$prefix/bin/make-hzk" --version) == "make-hzk $version" ]] ||
    fail "make-hzk --version is not $version"

if [[ -e $prefix/lib/drelvo/Drelvo ]]; then
    [[ -L $prefix/bin/Drelvo ]] || fail "bin/Drelvo is not a symbolic link"
fi
# The completion offers the options and their values, as the installed program's --help has
# them.
completion=$prefix/share/bash-completion/completions/drelvo-cli
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
    offered=$(PATH=$prefix/bin:$PATH bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        offer() {
            COMP_WORDS=(drelvo-cli "$@"); COMP_CWORD=$#; COMP_LINE="drelvo-cli $*"
            COMP_POINT=${#COMP_LINE}; COMPREPLY=()
            _drelvo_cli drelvo-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            echo "${COMPREPLY[*]}"
        }
        offer --sc
        offer --code ""
        offer --scan st
        offer --layout s
        offer --storage ""' _ "$completion")
    [[ $offered == $'--scan
gbk unicode
st7565 st7920
ssd1306 sh1106 st7565 st7920 ssd1322 ssd1327
const avr sdcc' ]] ||
        fail "the completion offered: $offered"
fi
echo "install test: the installed programs run through bin/ with their font"
