#!/usr/bin/env bash
# Under X11 the window carries the program's icon (_NET_WM_ICON), as a taskbar or a
# window switcher shows it. Runs the program on a private Xvfb.
# Usage: window_icon_test.sh AWACAM
set -euo pipefail
if [ -z "${AWACAM_IN_XVFB:-}" ]; then
    AWACAM_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
env QT_QPA_PLATFORM=xcb "$1" --lang en &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true' EXIT
# The window, by its class, once it is mapped; waited for by polling, never timed.
window=
for _ in $(seq 300); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/\("awacam" "awacam"\)/ && /Webcam Motion Game/ { print $1; exit }')
    [ -n "$window" ] && break
    kill -0 "$pid" || { echo "FAIL: awacam exited"; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no awacam window appeared"; exit 1; }
icon=$(xprop -id "$window" _NET_WM_ICON)
echo "$icon" | head -2
grep -q 'Icon (32 x 32)' <<<"$icon" || { echo "FAIL: no 32 x 32 icon on the window: $icon" | head -3; exit 1; }
echo PASS
