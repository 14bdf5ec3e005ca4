#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Korvel in a real X server: its window found by title, its outer geometry as
# stored, its X11 class the one that the desktop entry names (so that the
# desktop ties the window to its entry), no other window open, and a
# screenshot for the eye. Then a read as
# the user does it: a click on "ReadAPI", the image's path typed into the
# dialog, Return; the grid and the text box fill, and a second screenshot.
# Then Return and keypad Enter on the button, reached by Tab, open the dialog.
# With KORVEL_WINDOW_MANAGER naming a window manager, it runs under that one,
# so that the window has a frame; without, the window has none.
# Usage: real_window_test.sh KORVEL SCREENSHOT.png IMAGE READ_SCREENSHOT.png
set -euo pipefail
korvel=$1
shot=$2
image=$3
readshot=$4
for tool in xvfb-run xauth xdotool import xwininfo xprop ${KORVEL_WINDOW_MANAGER:-}; do
    # Skipped, not passed: ctest reports status 77 as such.
    command -v "$tool" >/dev/null || { echo "real_window_test: skipped: $tool is missing"; exit 77; }
done

if [ -z "${KORVEL_IN_XVFB:-}" ]; then
    export KORVEL_IN_XVFB=1
    exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
wm_pid=
if [ -n "${KORVEL_WINDOW_MANAGER:-}" ]; then
    "$KORVEL_WINDOW_MANAGER" >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
        { echo "FAIL: $KORVEL_WINDOW_MANAGER did not start"; exit 1; }
fi
"$korvel" &
pid=$!
trap 'kill "$pid" $wm_pid 2>/dev/null || true' EXIT

window=
for _ in $(seq 200); do
    window=$(xdotool search --name '^Korvel \(2009-2010\)$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window titled \"Korvel (2009-2010)\""; exit 1; }
sleep 0.5 # let it paint

# The outer geometry: the client area as the X server has it, and the frame
# that the window manager, if any, put around it.
client=$(xwininfo -id "$window")
X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$client")
Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$client")
WIDTH=$(awk '/^  Width:/ {print $NF}' <<<"$client")
HEIGHT=$(awk '/^  Height:/ {print $NF}' <<<"$client")
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ',')
read -r left right top bottom <<<"$extents" || true
left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
outer_x=$((X - left)) outer_y=$((Y - top))
outer_width=$((WIDTH + left + right)) outer_height=$((HEIGHT + top + bottom))
echo "window $window: client ${WIDTH}x$HEIGHT at $X,$Y; frame $left $right $top $bottom"
failed=0
[ "$outer_x,$outer_y" = "184,155" ] ||
    { echo "FAIL: outer top-left corner $outer_x,$outer_y, not 184,155"; failed=1; }
[ "${outer_width}x$outer_height" = "736x359" ] ||
    { echo "FAIL: outer size ${outer_width}x$outer_height, not 736x359"; failed=1; }
if [ -n "${KORVEL_WINDOW_MANAGER:-}" ] && [ "$top" -eq 0 ]; then
    echo "FAIL: no frame under $KORVEL_WINDOW_MANAGER"; failed=1
fi
entry=$(dirname "$0")/../../packaging/org.example.korvel.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
# Window managers match a window by either part of its class: the instance
# and the class both name the program.
wm=$(xprop -id "$window" WM_CLASS)
instance=$(printf '%s\n' "$wm" | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "[^"]*"$/\1/p')
class=$(printf '%s\n' "$wm" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$wm_class" ] && [ "$class" = "$wm_class" ] ||
    { echo "FAIL: X11 class \"$class\", not the desktop entry's \"$wm_class\""; failed=1; }
[ "$instance" = "$wm_class" ] ||
    { echo "FAIL: X11 instance \"$instance\", not the program's \"$wm_class\""; failed=1; }
visible=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
[ "$visible" -eq 1 ] || { echo "FAIL: $visible windows shown at start, not 1"; failed=1; }
kill -0 "$pid" || { echo "FAIL: korvel is gone"; failed=1; }

import -window root "$shot"
echo "screenshot: $shot"
[ "$failed" -eq 0 ] || exit 1

# A part of the window's client area as drawn, by its digest: the header
# row of the grid, its four entry rows, and the text box (places as stored).
region() {
    case $1 in
    header) crop=721x22+1+1 ;;
    rows) crop=721x118+1+26 ;;
    memo) crop=721x121+0+152 ;;
    esac
    import -window "$window" -crop "$crop" +repage ppm:- 2>/dev/null | md5sum | cut -d' ' -f1
}
blank_header=$(region header)
blank_rows=$(region rows)
blank_memo=$(region memo)

# The button's middle, in the window's client area.
xdotool mousemove --window "$window" 341 300 click 1
dialog=
for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^Deschidere fisier Korvel$' 2>/dev/null | head -n 1 || true)
    [ -n "$dialog" ] && break
    sleep 0.05
done
[ -n "$dialog" ] || { echo "FAIL: no dialog titled \"Deschidere fisier Korvel\" after the click"; exit 1; }
# The header row is written before the dialog shows.
header_shown=
for _ in $(seq 40); do
    [ "$(region header)" != "$blank_header" ] && { header_shown=1; break; }
    sleep 0.05
done
[ -n "$header_shown" ] || { echo "FAIL: no header row while the dialog is open"; failed=1; }

# The file name box has the focus and holds the proposed name.
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$image"
xdotool key Return
gone=
for _ in $(seq 100); do
    if ! xdotool search --onlyvisible --name '^Deschidere fisier Korvel$' >/dev/null 2>&1; then
        gone=1
        break
    fi
    sleep 0.05
done
[ -n "$gone" ] || { echo "FAIL: the dialog did not take the typed path"; exit 1; }

# Filled: the rows and the text box differ from their blank state, and the
# window has finished drawing (two looks alike in a row).
filled=
last=
for _ in $(seq 100); do
    rows=$(region rows)
    memo=$(region memo)
    now="$rows $memo"
    if [ "$rows" != "$blank_rows" ] && [ "$memo" != "$blank_memo" ] && [ "$now" = "$last" ]; then
        filled=1
        break
    fi
    last=$now
    sleep 0.05
done
[ -n "$filled" ] || { echo "FAIL: the grid and the text box did not fill after the read"; failed=1; }
kill -0 "$pid" || { echo "FAIL: korvel is gone after the read"; failed=1; }

# Return and keypad Enter press the button once Tab has brought the focus
# to it, as Space does: each opens the dialog, which Escape closes. From the
# button, which the click focused, Tab goes round the text box and the grid.
dialog_shown() {
    xdotool search --onlyvisible --name '^Deschidere fisier Korvel$' >/dev/null 2>&1
}
for key in Return KP_Enter; do
    # The window takes the keys only once it has the focus back from the
    # dialog, which a loaded machine may give it late.
    xdotool windowfocus --sync "$window"
    xdotool key --delay 20 Tab Tab Tab
    xdotool key "$key"
    opened=
    for _ in $(seq 100); do
        dialog_shown && { opened=1; break; }
        sleep 0.05
    done
    [ -n "$opened" ] || { echo "FAIL: $key on the focused button opened no dialog"; failed=1; continue; }
    xdotool key Escape
    for _ in $(seq 100); do
        dialog_shown || break
        sleep 0.05
    done
    ! dialog_shown || { echo "FAIL: Escape did not close the dialog opened by $key"; exit 1; }
    echo "$key on the focused button opened the dialog"
done
# Nothing of the dialog stays on screen, its list of completions included.
visible=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
[ "$visible" -eq 1 ] || { echo "FAIL: $visible windows shown after the read, not 1"; failed=1; }

import -window root "$readshot"
echo "screenshot after the read: $readshot"
exit "$failed"
