#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Korvel started with its standard descriptors closed (`korvel 2>&-`) while
# Qt warns at start, in a real X server: its window still shows. Were
# descriptor 2 left closed, the X connection would take it, and the warning
# would go into the connection and break it, so that no window ever showed.
# The warning here is Qt's about a runtime folder that others may read.
# Usage: in-xvfb closed_streams_test.sh KORVEL
set -euo pipefail
korvel=$1
for tool in xdotool xprop; do
    # Skipped, not passed: ctest reports status 77 as such.
    command -v "$tool" >/dev/null || { echo "closed_streams_test: skipped: $tool is missing"; exit 77; }
done

export QT_QPA_PLATFORM=xcb
scratch=$(mktemp -d)
pid=
# A client of the server's for the whole test: the server resets, refusing
# connections for a while, each time its last client has gone.
xprop -root -spy >/dev/null 2>&1 &
spy=$!
trap 'kill $pid $spy 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 755 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime
unset QT_LOGGING_RULES QT_MESSAGE_PATTERN

# Shows its window within the bound, found by title among the mapped ones.
shows_window() {
    timeout 60 xdotool search --sync --onlyvisible --name '^Korvel \(2009-2010\)$' >/dev/null
}

failed=0
# What the cases rely on: Qt warns at start, after the X connection is open.
"$korvel" </dev/null >/dev/null 2>"$scratch/err" &
pid=$!
if ! shows_window || ! grep -q 'wrong permissions on runtime directory' "$scratch/err"; then
    echo "FAIL: with standard error open, no window or no warning at start; standard error:"
    cat "$scratch/err"
    failed=1
else
    echo "ok: a warning at start, and the window"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true

# Each case: its name and the descriptors closed, as redirections.
for closed in "standard error:2>&-" "all three:<&- >&- 2>&-"; do
    name=${closed%%:*}
    eval "\"\$korvel\" ${closed#*:} &"
    pid=$!
    if shows_window && kill -0 "$pid" 2>/dev/null; then
        echo "ok: $name closed, the window shows"
    else
        echo "FAIL: $name closed: no window"
        failed=1
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
pid=
exit "$failed"
