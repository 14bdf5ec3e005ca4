#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Korvel in a real X server of its own (Xvfb): its window found by title, its outer geometry as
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
for tool in Xvfb timeout xdotool import xwininfo xprop ${KORVEL_WINDOW_MANAGER:-}; do
    # Skipped, not passed: ctest reports status 77 as such.
    command -v "$tool" >/dev/null || { echo "real_window_test: skipped: $tool is missing"; exit 77; }
done

# In an X server of its own (tests/support/in-xvfb), on a display that no
# other server holds.
if [ -z "${KORVEL_IN_XVFB:-}" ]; then
    export KORVEL_IN_XVFB=1
    exec "$(dirname "$0")/../support/in-xvfb" "$0" "$@"
fi

scratch=$(mktemp -d)
pid=
wm_pid=
cleanup() {
    kill $pid $wm_pid 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
# Ended by its time limit, it still ends what it started.
trap 'exit 1' TERM INT

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}

# Waits until COMMAND succeeds: a state of the X server, looked at again and
# again. The bound only ends a test that went wrong; it is far above what a
# loaded machine takes, and the test's own time limit is the real one.
wait_until() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}
# The window that has the keyboard focus, as the X server has it.
has_focus() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]
}
# The window's client area as drawn, by its count of colours: before Korvel
# draws it, the X server shows the root's background there, one colour (two
# in the old weave); drawn, it has the text box's, the button's and the
# text's.
drawn() {
    [ "$(import -window "$1" -format '%k' info: 2>/dev/null || echo 0)" -gt 2 ]
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [ -n "${KORVEL_WINDOW_MANAGER:-}" ]; then
    "$KORVEL_WINDOW_MANAGER" >"$scratch/wm.log" 2>&1 &
    wm_pid=$!
    # Running, or gone (looked at no longer).
    wm_up() { wm_running || ! kill -0 "$wm_pid" 2>/dev/null; }
    if ! wait_until wm_up || ! wm_running; then
        echo "FAIL: $KORVEL_WINDOW_MANAGER did not start on $DISPLAY" \
            "($(kill -0 "$wm_pid" 2>/dev/null && echo still running || echo ended)); its log:"
        tail -n 20 "$scratch/wm.log"
        exit 1
    fi
fi
"$korvel" &
pid=$!

window=
# Shown, or ended without a window (looked at no longer).
find_window() {
    window=$(xdotool search --onlyvisible --name '^Korvel \(2009-2010\)$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null
}
if ! wait_until find_window || [ -z "$window" ]; then
    status=running
    kill -0 "$pid" 2>/dev/null || { wait "$pid" && status=0 || status=$?; }
    echo "FAIL: no window titled \"Korvel (2009-2010)\" shown (korvel: $status)"
    xwininfo -root -tree | grep -i korvel || true
    exit 1
fi
# The window gets the keyboard focus, when it starts and when a dialog over
# it closes: from the window manager; where there is none, the X server
# gives it to no window and the test gives it, as a user's click would under
# a window manager.
window_focused() {
    if [ -n "${KORVEL_WINDOW_MANAGER:-}" ]; then
        wait_until has_focus "$window"
    else
        xdotool windowfocus --sync "$window" && has_focus "$window"
    fi
}
window_focused || { echo "FAIL: the window did not get the keyboard focus"; exit 1; }
wait_until drawn "$window" || { echo "FAIL: the window was not drawn"; exit 1; }
# Under a window manager, the window is in its frame, whose extents it has
# set, before its outer geometry is looked at.
framed() {
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' &&
        ! xwininfo -id "$window" -tree | grep -q 'Parent window id: .* (the root window)'
}
if [ -n "${KORVEL_WINDOW_MANAGER:-}" ]; then
    wait_until framed || { echo "FAIL: $KORVEL_WINDOW_MANAGER did not frame the window"; exit 1; }
fi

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

# The dialog, shown; it has the keyboard focus once the X server gives it the
# keys (a key sent before goes to the window under it).
dialog=
find_dialog() {
    dialog=$(xdotool search --onlyvisible --name '^Deschidere fisier Korvel$' 2>/dev/null | head -n 1)
    [ -n "$dialog" ]
}
dialog_gone() { ! xdotool search --onlyvisible --name '^Deschidere fisier Korvel$' >/dev/null 2>&1; }
changed() { [ "$(region "$1")" != "$2" ]; }

# The button's middle, in the window's client area.
xdotool mousemove --window "$window" 341 300 click 1
wait_until find_dialog ||
    { echo "FAIL: no dialog titled \"Deschidere fisier Korvel\" after the click"; exit 1; }
# The header row is written before the dialog shows.
wait_until changed header "$blank_header" ||
    { echo "FAIL: no header row while the dialog is open"; failed=1; }

# The file name box has the focus and holds the proposed name.
wait_until has_focus "$dialog" || { echo "FAIL: the dialog did not take the keyboard focus"; exit 1; }
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$image"
xdotool key Return
wait_until dialog_gone || { echo "FAIL: the dialog did not take the typed path"; exit 1; }

# Filled: the rows and the text box differ from their blank state.
filled() { changed rows "$blank_rows" && changed memo "$blank_memo"; }
wait_until filled || { echo "FAIL: the grid and the text box did not fill after the read"; failed=1; }
kill -0 "$pid" || { echo "FAIL: korvel is gone after the read"; failed=1; }

# Return and keypad Enter press the button once Tab has brought the focus
# to it, as Space does: each opens the dialog, which Escape closes. From the
# button, which the click focused, Tab goes round the text box and the grid.
for key in Return KP_Enter; do
    # The window takes the keys once it has the focus back from the dialog,
    # which a window manager on a loaded machine may give it late.
    window_focused ||
        { echo "FAIL: the window did not get the keyboard focus back from the dialog"; exit 1; }
    xdotool key --delay 20 Tab Tab Tab
    xdotool key "$key"
    wait_until find_dialog ||
        { echo "FAIL: $key on the focused button opened no dialog"; failed=1; continue; }
    wait_until has_focus "$dialog" ||
        { echo "FAIL: the dialog opened by $key did not take the keyboard focus"; exit 1; }
    xdotool key Escape
    wait_until dialog_gone || { echo "FAIL: Escape did not close the dialog opened by $key"; exit 1; }
    echo "$key on the focused button opened the dialog"
done
# Nothing of the dialog stays on screen, its list of completions included.
visible=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
[ "$visible" -eq 1 ] || { echo "FAIL: $visible windows shown after the read, not 1"; failed=1; }

import -window root "$readshot"
echo "screenshot after the read: $readshot"
exit "$failed"
