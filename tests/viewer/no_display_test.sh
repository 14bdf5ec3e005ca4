#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Korvel started where its window system cannot start: no display, a display
# that is not there, a window system that does not exist. Each time it ends
# by itself with status 1, not by a signal (no abort, no core dump), and says
# so in exactly one line on standard error. Offscreen it still starts.
# Usage: no_display_test.sh KORVEL
set -uo pipefail
korvel=$1
ulimit -c 0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch
# A desktop session's variables would choose for Korvel; the cases set their own.
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME

# A display number whose socket is not there: nothing can answer on it.
missing=:65123
if [ -e /tmp/.X11-unix/X65123 ]; then
    echo "FAIL: a server runs on $missing; choose another number"
    exit 1
fi

failed=0
# case name | environment | the one line expected on standard error
while IFS='|' read -r name environment expected; do
    status=0
    env $environment timeout 20 "$korvel" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    lines=$(wc -l <"$scratch/err")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ "$(cat "$scratch/err")" != "$expected" ] ||
        [ -s "$scratch/out" ]; then
        echo "FAIL: $name: status $status (expected 1), $lines lines on standard error:"
        cat "$scratch/err"
        echo "expected the one line: $expected"
        failed=1
    else
        echo "ok: $name"
    fi
done <<CASES
no display, xcb asked for|QT_QPA_PLATFORM=xcb|korvel: cannot connect to the display
no display, Qt's own choice|-u QT_QPA_PLATFORM|korvel: cannot connect to the display
a display with no server|QT_QPA_PLATFORM=xcb DISPLAY=$missing|korvel: cannot connect to the display
a display name that means nothing|QT_QPA_PLATFORM=xcb DISPLAY=no-such-display|korvel: cannot connect to the display
a window system that does not exist|QT_QPA_PLATFORM=no-such-system|korvel: cannot start the window system "no-such-system"
CASES

# The line names the program by its file, without the folder and the last
# suffix, even when it was started through a link of another name.
mkdir "$scratch/bin"
cp "$korvel" "$scratch/bin/my.viewer.bin"
ln -s my.viewer.bin "$scratch/bin/started-as"
for started in my.viewer.bin started-as; do
    status=0
    env -u DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$scratch/bin/$started" >"$scratch/out" \
        2>"$scratch/err" </dev/null || status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$scratch/err")" != "my.viewer: cannot connect to the display" ]; then
        echo "FAIL: started as $started: status $status (expected 1), standard error:"
        head -n 5 "$scratch/err"
        failed=1
    else
        echo "ok: started as $started, named as its file"
    fi
done

# Offscreen the window starts and runs until it is stopped; what Qt said
# while its window system started still reaches standard error (here how it
# looked for its platform plugins).
status=0
QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=offscreen timeout 3 "$korvel" >"$scratch/out" \
    2>"$scratch/err" </dev/null || status=$?
if [ "$status" -ne 124 ] || grep -q '^korvel:' "$scratch/err" ||
    ! grep -q '^qt.core.plugin.factoryloader: checking directory path ".*/platforms"' \
        "$scratch/err"; then
    echo "FAIL: offscreen: status $status (124 if it still ran), or a line of Korvel's own, or"
    echo "      Qt's messages from its start lost; standard error began:"
    head -n 20 "$scratch/err"
    failed=1
else
    echo "ok: offscreen still runs"
fi
exit "$failed"
