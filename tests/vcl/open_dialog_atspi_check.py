#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The open dialog's refusals reach a screen reader: Korvel in an X server of
its own, driven over AT-SPI as a screen reader drives it. A name that is not
there and an empty name box, each given and Open pressed, are each
announced as the name of the dialog's status bar changing, the event that
a screen reader speaks.

Run inside a D-Bus session (dbus-run-session) with DISPLAY set.
Usage: open_dialog_atspi_check.py KORVEL"""

import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("open_dialog_atspi_check: skipped: python3-pyatspi is missing")
    sys.exit(77)

DIALOG = "Deschidere fisier Korvel"
# What each step gives, and what the status bar must then announce.
SAID = ["absent.bin: there is no such file or folder.",
        "No file to open: type its name or choose it in the list."]
# A hang guard: far above what the steps take on a loaded machine.
GUARD_S = 60


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]


def child(node, role, name=None):
    for c in children(node):
        if c.getRoleName() == role and (name is None or c.name == name):
            return c
    return None


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def main(folder):
    korvel = os.path.abspath(sys.argv[1])
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # What Korvel says goes to a file, told with a failure, so that a start
    # that went wrong says why.
    errors = open(os.path.join(folder, "korvel.err"), "w+")
    program = subprocess.Popen([korvel], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=errors)

    def told():
        errors.flush()
        errors.seek(0)
        lines = errors.read().splitlines()[-20:]
        alive = ("still running" if program.poll() is None
                 else "ended with status %d" % program.returncode)
        return "korvel %s; its last errors: %r" % (alive, lines)
    announced = []
    state = {"step": "start", "dialog": None, "failed": None}
    started = time.monotonic()

    def heard(event):
        if event.source is not None and event.source.getRoleName() == "status bar":
            announced.append(event.source.name)

    def drive():
        try:
            if time.monotonic() - started > GUARD_S or program.poll() is not None:
                state["failed"] = "at step %r after %d s; announced %r; %s" % (
                    state["step"], time.monotonic() - started, announced, told())
                pyatspi.Registry.stop()
                return False
            desktop = pyatspi.Registry.getDesktop(0)
            app = child(desktop, "application", "korvel")
            if state["step"] == "start":
                window = app and child(app, "filler")
                button = window and child(window, "push button", "ReadAPI")
                if button:
                    press(button)
                    state["step"] = "dialog"
            elif state["step"] == "dialog":
                dialog = child(app, "dialog", DIALOG)
                box = dialog and child(dialog, "text", "File name:")
                buttons = dialog and child(dialog, "panel")
                if box and buttons:
                    state["dialog"] = dialog
                    box.queryEditableText().setTextContents("absent.bin")
                    press(child(buttons, "push button", "Open"))
                    state["step"] = "absent"
            elif state["step"] == "absent":
                if SAID[0] in announced:
                    dialog = state["dialog"]
                    child(dialog, "text", "File name:").queryEditableText().setTextContents("")
                    press(child(child(dialog, "panel"), "push button", "Open"))
                    state["step"] = "empty"
            elif state["step"] == "empty":
                if SAID[1] in announced:
                    pyatspi.Registry.stop()
                    return False
        except Exception as error:  # a node gone between two looks
            print("retrying after: %r" % error, flush=True)
        return True

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    GLib.timeout_add(50, drive)
    try:
        pyatspi.Registry.start()
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    if state["failed"]:
        print("FAIL: " + state["failed"], flush=True)
        sys.exit(1)
    print("ok: the status bar announced %r" % SAID, flush=True)


with tempfile.TemporaryDirectory() as scratch:
    main(scratch)
