#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The open dialog heard over AT-SPI: Korvel in an X server of its own
# (tests/support/in-xvfb) and a D-Bus session for the accessibility bus.
# Skipped (status 77) where a tool is missing.
# Usage: open_dialog_atspi_test.sh KORVEL
set -euo pipefail
here=$(dirname "$0")
for tool in dbus-run-session timeout; do
    command -v "$tool" >/dev/null || { echo "open_dialog_atspi_test: skipped: $tool is missing"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "open_dialog_atspi_test: skipped: at-spi2-core is missing"; exit 77; }
# The session bus's and the accessibility registry's own chatter left out.
"$here/../support/in-xvfb" timeout 120 dbus-run-session -- \
    /usr/bin/python3 "$here/open_dialog_atspi_check.py" "$1" 2>&1 |
    { grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon is running' || true; }
exit "${PIPESTATUS[0]}"
