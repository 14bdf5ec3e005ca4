#!/usr/bin/env bash
# Korvel in a real X server: its window found by title, its outer geometry as
# stored, no other window open, and a screenshot for the eye.
# Usage: real_window_test.sh KORVEL SCREENSHOT.png
set -euo pipefail
korvel=$1
shot=$2
for tool in xvfb-run xauth xdotool import; do
    command -v "$tool" >/dev/null || { echo "real_window_test: $tool is missing"; exit 1; }
done

if [ -z "${KORVEL_IN_XVFB:-}" ]; then
    export KORVEL_IN_XVFB=1
    exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
"$korvel" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=
for _ in $(seq 200); do
    window=$(xdotool search --name '^Korvel \(2009-2010\)$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window titled \"Korvel (2009-2010)\""; exit 1; }
sleep 0.5 # let it paint

eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT"
failed=0
[ "$X,$Y" = "184,155" ] || { echo "FAIL: outer top-left corner $X,$Y, not 184,155"; failed=1; }
[ "${WIDTH}x$HEIGHT" = "736x359" ] || { echo "FAIL: outer size ${WIDTH}x$HEIGHT, not 736x359"; failed=1; }
visible=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
[ "$visible" -eq 1 ] || { echo "FAIL: $visible windows shown at start, not 1"; failed=1; }
kill -0 "$pid" || { echo "FAIL: korvel is gone"; failed=1; }

import -window root "$shot"
echo "screenshot: $shot"
exit "$failed"
