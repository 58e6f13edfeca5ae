#!/usr/bin/env bash
# The desktop entry and the metainfo take every language they are given: with the English
# and the test-only pseudo-language, each translated field comes in both, and in Japanese,
# and both files stay valid.
# Usage: entry_languages_test.sh PACKAGING_DIR ENGLISH_TS PSEUDO_TS
set -euo pipefail
packaging=$1
english=$2
pseudo=$3
tag=$(basename "$pseudo" .ts)
tag=${tag#awacam_}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for entry in desktop:desktop metainfo.xml:xml; do
    cmake "-DTS=$english,$pseudo" "-DIN=$packaging/io.github.awacam.Awacam.${entry%%:*}.in" \
        "-DOUT=$work/io.github.awacam.Awacam.${entry%%:*}" "-DFORMAT=${entry##*:}" \
        -DAWACAM_MAINTAINER_NAME=maintainer -DAWACAM_CONTACT=someone@example.org \
        -DAWACAM_HOMEPAGE=https://example.org -P "$packaging/translate_entry.cmake"
done
desktop=$work/io.github.awacam.Awacam.desktop
metainfo=$work/io.github.awacam.Awacam.metainfo.xml

report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli validate: $report"

# The pseudo-language's texts are bracketed, so each one shows where it came from.
for key in Name GenericName Comment; do
    value=$(sed -n "s/^$key\[${tag//-/_}\]=//p" "$desktop")
    [[ $value == \[*\] ]] || fail "$key[${tag//-/_}] is '$value'"
    [ -n "$(sed -n "s/^$key\[ja\]=//p" "$desktop")" ] || fail "no $key[ja]"
done
for element in name summary; do
    value=$(sed -n "s|^ *<$element xml:lang=\"$tag\">\(.*\)</$element>$|\1|p" "$metainfo")
    [[ $value == \[*\] ]] || fail "<$element xml:lang=\"$tag\"> is '$value'"
done
[ "$failed" -eq 0 ] && echo "PASS: $tag beside the default and Japanese"
exit "$failed"
