#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Korvel started where its window system cannot start: no display, a display
# that is not there, a window system that does not exist. Each time it ends
# by itself with status 1, not by a signal (no abort, no core dump), and says
# so in exactly one line on standard error. Where Qt falls back from one
# window system to the next, Korvel runs on, and what Qt said on the way
# reaches standard error as Qt writes it. Offscreen it still starts.
# Usage: no_display_test.sh KORVEL
#        no_display_test.sh KORVEL wayland PLATFORM_PLUGINS
# The second form runs the cases of Qt's Wayland platform plugin, and skips
# (status 77) where that plugin (qt6-wayland) is not installed.
set -uo pipefail
korvel=$1
system=${2:-x11}
if [ "$system" = wayland ] && [ ! -e "$3/libqwayland-generic.so" ]; then
    echo "no_display_test: skipped: no Wayland platform plugin in $3 (qt6-wayland)"
    exit 77
fi
ulimit -c 0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# An empty runtime folder of its own: no Wayland compositor's socket in it.
chmod 700 "$scratch"
export XDG_RUNTIME_DIR=$scratch
# A desktop session's variables would choose for Korvel; the cases set their own.
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE QT_QPA_PLATFORM \
    QT_QPA_PLATFORMTHEME QT_MESSAGE_PATTERN QT_LOGGING_RULES

# A display number whose socket is not there: nothing can answer on it.
missing=:65123
if [ -e /tmp/.X11-unix/X65123 ]; then
    echo "FAIL: a server runs on $missing; choose another number"
    exit 1
fi

# Qt's own lines where the Wayland plugin finds no compositor, as a program
# of Qt's alone writes them.
no_compositor='Failed to create wl_display (No such file or directory)
qt.qpa.plugin: Could not load the Qt platform plugin "wayland" in "" even though it was found.'

# A window that runs sleeps in its event loop: its main thread waits in poll
# (or ppoll) for the window system. Korvel polls nothing before its window is
# up, so that wait is the sign that it started; the call numbers are the C
# library's own.
poll_calls=" $(printf '#include <sys/syscall.h>\nSYS_poll SYS_ppoll\n' | cpp -P |
    tr -s ' \n' '  ' | sed 's/SYS_[a-z]*//g') "
[ -n "${poll_calls// /}" ] || { echo "FAIL: the C library names no poll call"; exit 1; }
in_event_loop() {
    local number state
    read -r number _ <"/proc/$1/syscall" 2>/dev/null || return 1
    state=$(sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ "$poll_calls" == *" $number "* ]] && [ "$state" = S ]
}

# Runs Korvel with the environment given, to its end, with a bound far above
# its start on any machine; "runs": until it is seen in its event loop, then
# ends it. Sets status: its exit status, or "runs".
start() {
    local environment=$1 expected_status=$2 pid deadline
    status=0
    if [ "$expected_status" != runs ]; then
        env $environment timeout 60 "$korvel" >"$scratch/out" 2>"$scratch/err" </dev/null ||
            status=$?
        return
    fi
    env $environment "$korvel" >"$scratch/out" 2>"$scratch/err" </dev/null &
    pid=$!
    deadline=$((SECONDS + 60))
    until in_event_loop "$pid"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" || status=$?
            return
        fi
        sleep 0.02
    done
    kill "$pid"
    wait "$pid" || true
    status=runs
}

failed=0
# Each case: its name, its environment, the status expected ("runs": seen
# running its window) and standard error as expected, line by line.
check() {
    local name=$1 environment=$2 expected_status=$3 expected=$4
    start "$environment" "$expected_status"
    printf '%s\n' "$expected" >"$scratch/expected"
    if [ "$status" != "$expected_status" ] || ! cmp -s "$scratch/err" "$scratch/expected" ||
        [ -s "$scratch/out" ]; then
        echo "FAIL: $name: status $status (expected $expected_status), standard error:"
        cat "$scratch/err"
        echo "expected:"
        echo "$expected"
        failed=1
    else
        echo "ok: $name"
    fi
}

if [ "$system" = wayland ]; then
    check "Wayland asked for, no compositor" "QT_QPA_PLATFORM=wayland" 1 \
        'korvel: cannot connect to the display "wayland-0"'
    check "Wayland asked for, a named display that is not there" \
        "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=korvel-no-such-$$" 1 \
        "korvel: cannot connect to the display \"korvel-no-such-$$\""
    # A Wayland session with no compositor and no X server: Qt tries both.
    check "Wayland session, nothing to connect to" "XDG_SESSION_TYPE=wayland" 1 \
        'korvel: cannot connect to the display'
    # Qt falls back to the next window system it was given, as a Wayland
    # session's DISPLAY lets it fall back to X; offscreen needs no server.
    check "Wayland before offscreen, no compositor" "QT_QPA_PLATFORM=wayland;offscreen" runs \
        "$no_compositor"
    # Each line as Qt's handler writes it in a pattern of the user's: what
    # Qt left out (a release build's file and function; the category of a
    # message without one) stays out, and is not written as empty.
    check "the same, in a message pattern of the user's" \
        "QT_QPA_PLATFORM=wayland;offscreen QT_MESSAGE_PATTERN=%{if-category}%{category}:%{endif}%{file}|%{function}|%{message}" \
        runs 'unknown|unknown|Failed to create wl_display (No such file or directory)
qt.qpa.plugin:unknown|unknown|Could not load the Qt platform plugin "wayland" in "" even though it was found.'
    exit "$failed"
fi

check "no display, xcb asked for" "QT_QPA_PLATFORM=xcb" 1 \
    'korvel: cannot connect to the display'
check "no display, Qt's own choice" "-u QT_QPA_PLATFORM" 1 \
    'korvel: cannot connect to the display'
check "a display with no server" "QT_QPA_PLATFORM=xcb DISPLAY=$missing" 1 \
    "korvel: cannot connect to the display \"$missing\""
check "a display name that means nothing" "QT_QPA_PLATFORM=xcb DISPLAY=no-such-display" 1 \
    'korvel: cannot connect to the display "no-such-display"'
check "a window system that does not exist" "QT_QPA_PLATFORM=no-such-system" 1 \
    'korvel: cannot start the window system "no-such-system"'

# The line names the program by its file, without the folder and the last
# suffix, even when it was started through a link of another name.
mkdir "$scratch/bin"
cp "$korvel" "$scratch/bin/my.viewer.bin"
ln -s my.viewer.bin "$scratch/bin/started-as"
for started in my.viewer.bin started-as; do
    status=0
    env -u DISPLAY QT_QPA_PLATFORM=xcb timeout 60 "$scratch/bin/$started" >"$scratch/out" \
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
start "QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=offscreen" runs
if [ "$status" != runs ] || grep -q '^korvel:' "$scratch/err" ||
    ! grep -q '^qt.core.plugin.factoryloader: checking directory path ".*/platforms"' \
        "$scratch/err"; then
    echo "FAIL: offscreen: status $status (not seen running), or a line of Korvel's own, or"
    echo "      Qt's messages from its start lost; standard error began:"
    head -n 20 "$scratch/err"
    failed=1
else
    echo "ok: offscreen still runs"
fi
exit "$failed"
