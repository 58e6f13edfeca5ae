#!/usr/bin/env bash
# The built desktop entry and metainfo: valid, English by default with the Japanese
# beside it, and named as the window is in each language.
# Usage: desktop_entry_test.sh AWACAM DESKTOP METAINFO
set -euo pipefail
awacam=$1
desktop=$2
metainfo=$3
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The window's title is the help's description line, in the language asked for.
title() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$awacam" --lang "$1" --help | sed -n 2p; }
en=$(title en)
ja=$(title ja)
[ "$en" != "$ja" ] || fail "the window's title is '$en' in both languages"

report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli validate: $report"

value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Name)" = "$en" ] || fail "Name is '$(value Name)', not the window's English title '$en'"
[ "$(value 'Name\[ja\]')" = "$ja" ] || fail "Name[ja] is '$(value 'Name\[ja\]')', not '$ja'"
for key in GenericName Comment; do
    default=$(value "$key")
    [ -n "$default" ] || fail "no $key"
    # The default is the English: no kana or kanji in it.
    LC_ALL=C.UTF-8 grep -qP '[\x{3000}-\x{9fff}\x{ff00}-\x{ffef}]' <<<"$default" &&
        fail "$key is not English: $default"
    [ -n "$(value "$key\[ja\]")" ] || fail "no $key[ja]"
done

element() { sed -n "s|^ *<$1>\(.*\)</${1%% *}>$|\1|p" "$metainfo"; }
[ "$(element name)" = "$en" ] || fail "<name> is '$(element name)', not '$en'"
[ "$(element 'name xml:lang="ja"')" = "$ja" ] || fail "<name xml:lang=\"ja\"> is not '$ja'"
[ "$(element summary)" = "$(value Comment)" ] || fail "<summary> is not the entry's Comment"
[ "$(element 'summary xml:lang="ja"')" = "$(value 'Comment\[ja\]')" ] ||
    fail "<summary xml:lang=\"ja\"> is not the entry's Comment[ja]"
[ "$failed" -eq 0 ] && echo "PASS: $en / $ja"
exit "$failed"
