#!/usr/bin/env bash
# The manual page names every option that the program's --help lists, and the help
# names every option the page describes; both name the same languages for --lang.
# Usage: man_page_options_test.sh AWACAM MANPAGE
set -euo pipefail
awacam=$1
page=$2
help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$awacam" --help)
# The option lines: two spaces, then the names, e.g. "  -h, --help  Displays ...".
mapfile -t options < <(sed -n 's/^  \(-[^ ].*\)$/\1/p' <<<"$help" |
    grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[ ${#options[@]} -ge 3 ] || { echo "FAIL: no options read from --help:"; echo "$help"; exit 1; }
# troff writes a hyphen as \-; each option is the tag (the line after .TP) of an entry
# of the OPTIONS section.
tags=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' |
    sed 's/\\-/-/g')
described=$(grep -oE '(^|[ "])--?[a-z][a-z-]*' <<<"$tags" | tr -d ' "' | sort -u)
failed=0
for option in "${options[@]}"; do
    grep -qxF -- "$option" <<<"$described" || { echo "FAIL: the manual page lacks $option"; failed=1; }
done
for option in $described; do
    printf '%s\n' "${options[@]}" | grep -qxF -- "$option" ||
        { echo "FAIL: the manual page describes $option, which --help does not list"; failed=1; }
done
# "--lang <LANG>  The window's language: ja, en (default: ...)." in the help; in the page,
# the bold line after "one of" in the entry of --lang.
help_languages=$(sed -n "s/.*The window's language: \([^(]*[^ (]\) (.*/\1/p" <<<"$help")
page_languages=$(sed -n '/^\.BI \\-\\-lang/,/^\.TP/p' "$page" | sed -n '/one of$/{n;s/^\.B //p}')
[ -n "$help_languages" ] && [ "$help_languages" = "$page_languages" ] ||
    { echo "FAIL: --help gives the languages '$help_languages', the page '$page_languages'"; failed=1; }
[ "$failed" -eq 0 ] && echo "PASS: ${options[*]}; languages $help_languages"
exit "$failed"
