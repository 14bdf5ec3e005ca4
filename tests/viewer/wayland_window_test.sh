#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Korvel on Wayland: a headless weston of its own (software drawing), Qt's
# Wayland platform plugin, and a D-Bus session for the accessibility bus,
# over which wayland_window_check.py drives and reads the window. Weston's
# input is not scriptable; AT-SPI is how a program outside drives a window
# there. Skipped (status 77) where a tool is missing. Ends within 4 minutes, and
# weston with it (and Korvel, whose Qt ends it when its compositor goes).
# Usage: wayland_window_test.sh KORVEL IMAGE PLATFORM_PLUGINS WINDOW_SHOT.png READ_SHOT.png
set -euo pipefail
korvel=$1
image=$2
plugins=$3
shots=("$4" "$5")
here=$(dirname "$0")
skip() { echo "wayland_window_test: skipped: $1"; exit 77; }
for tool in weston weston-screenshooter dbus-run-session convert timeout; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done
[ -e "$plugins/libqwayland-generic.so" ] || skip "no Wayland platform plugin in $plugins (qt6-wayland)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is missing"

# A runtime folder of its own, as the Wayland protocol wants it (mode 0700),
# and a socket name that no other run shares.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=korvel-test-$$
weston_pid=
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# --debug lets a client take screenshots.
weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 --debug \
    --socket="$socket" >"$runtime/weston.log" 2>&1 &
weston_pid=$!
# Weston takes clients once its socket is there; it is looked at until then,
# or until weston has ended, within a bound (a minute) far above its start.
deadline=$((SECONDS + 60))
until [ -S "$runtime/$socket" ] || ! kill -0 "$weston_pid" 2>/dev/null ||
    [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.02
done
if [ ! -S "$runtime/$socket" ]; then
    echo "FAIL: weston did not start; its log:"
    tail -n 20 "$runtime/weston.log"
    exit 1
fi

# The session bus's and the accessibility registry's own chatter left out.
WAYLAND_DISPLAY=$socket timeout 180 dbus-run-session -- \
    /usr/bin/python3 "$here/wayland_window_check.py" "$korvel" "$image" "${shots[@]}" 2>&1 |
    { grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon is running' || true; }
