#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Korvel on a Wayland compositor, driven and read back over AT-SPI, the
accessibility bus, as a screen reader would: its window shows, a press of
"ReadAPI" opens the dialog, the sample's path given there and "Open" pressed
fill the grid and the text box; and Qt writes nothing on standard error.
What the compositor shows is taken in screenshots: the window's and the
read's each differ from what was shown before, and the screen is the bare
desktop again once Korvel has ended.

Run inside a D-Bus session (dbus-run-session) with WAYLAND_DISPLAY naming a
running weston started with --debug (its screenshot protocol).
Usage: wayland_window_check.py KORVEL IMAGE WINDOW_SHOT.png READ_SHOT.png"""

import glob
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

TITLE = "Korvel (2009-2010)"
DIALOG = "Deschidere fisier Korvel"
HEADERS = [" Boot", " BeginH", " BeginT", " BeginS", " Sys", " EndH", " EndT", " EndS",
           " Reserved", " Total", " Total in Mo", "TipPartitie"]
# The sample's four entries, as samples/make_mbr.py writes them: boot flag,
# begin head/track/sector, type, end head/track/sector, reserved and total
# sectors, the total in mebibytes (2048 sectors each) and the type's name.
ENTRIES = [
    ["80", "1", "0", "1", "6", "254", "260", "63", "63", "4192902", "2047Mo",
     "DOS-Big                "],
    ["00", "0", "261", "1", "5", "254", "521", "63", "4192965", "4192965", "2047Mo",
     "DOS-Ext                "],
    ["00", "254", "1023", "63", "131", "254", "1023", "63", "8385930", "41943040",
     "20480Mo", "default                "],
    ["00", "254", "1023", "63", "12", "254", "1023", "63", "50328970", "1048576", "512Mo",
     "FAT32(LBA Address Mode)"],
]


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, find, seconds=60):
    """What `find` gives once it gives something, within `seconds` (a hang
    guard: a busy machine may take seconds)."""
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            fail("no " + what + " within %d s" % seconds)
        time.sleep(0.05)


def screenshot(folder, target):
    """What weston shows, saved as `target`, and a digest of its pixels
    below weston's panel (whose clock may change)."""
    for old in glob.glob(os.path.join(folder, "wayland-screenshot*.png")):
        os.remove(old)
    subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=60)
    (shot,) = glob.glob(os.path.join(folder, "wayland-screenshot*.png"))
    shutil.move(shot, target)
    pixels = subprocess.run(["convert", target, "-chop", "0x32", "rgb:-"], check=True,
                            timeout=60, stdout=subprocess.PIPE).stdout
    return hashlib.sha256(pixels).hexdigest()


def shown(folder, target, what, unlike=None):
    """Screenshots until one is like the one before it (the compositor has
    finished drawing) and, given `unlike`, differs from that, within a minute."""
    last = [None]

    def settled():
        now = screenshot(folder, target)
        done = now == last[0] and now != unlike
        last[0] = now
        return now if done else None
    return wait_for(what, settled)


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]


def child(node, role, name=None):
    """The first child of `node` with that role (and name). Only children:
    walking into the dialog's file list would have Qt complain on standard
    error about the cells that it does not make."""
    for c in children(node):
        if c.getRoleName() == role and (name is None or c.name == name):
            return c
    return None


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    return node.queryText().getText(0, -1)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%r cannot be pressed (actions %r)" % (button.name, names))
    action.doAction(names.index("Press"))


def cells(grid):
    """The grid's header row and its entry rows, as their texts."""
    table = grid.queryTable()
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    rows = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
            for r in range(table.nRows)]
    return headers, rows


def main(folder):
    """Korvel runs in `folder`, which holds no image."""
    korvel, image, window_shot, read_shot = (os.path.abspath(a) for a in sys.argv[1:5])
    with open(image, "rb") as f:
        sector = f.read(512)
    # The loader's 446 bytes as characters, bytes up to 20 as dots.
    loader = "".join("." if b <= 20 else chr(b) for b in sector[:446])

    errors = open(os.path.join(folder, "stderr"), "w+b")
    desktop_shot = os.path.join(folder, "desktop.png")
    desktop_pixels = shown(folder, desktop_shot, "desktop drawn before Korvel starts")
    env = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("DISPLAY", "QT_MESSAGE_PATTERN", "QT_LOGGING_RULES", "QT_DEBUG_PLUGINS"):
        env.pop(name, None)
    program = subprocess.Popen([korvel], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=errors)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("Korvel on the accessibility bus",
                       lambda: child(desktop, "application", "korvel"))
        window = wait_for("window titled %r" % TITLE, lambda: child(app, "filler", TITLE))
        grid = wait_for("grid", lambda: child(window, "table"))
        memo = wait_for("text box", lambda: child(window, "text"))
        button = wait_for("button ReadAPI", lambda: child(window, "push button", "ReadAPI"))
        wait_for("window shown", lambda: showing(window))
        size = button.queryComponent().getSize()
        if (size[0], size[1]) != (75, 25):
            fail("the button is %dx%d, not 75x25 as stored" % (size[0], size[1]))
        headers, rows = cells(grid)
        if headers != [""] * 12 or rows != [[""] * 12] * 4 or text_of(memo) != "":
            fail("not empty at start: headers %r, rows %r, text %r" % (headers, rows,
                                                                      text_of(memo)))
        window_pixels = shown(folder, window_shot, "window on the compositor's screen",
                              desktop_pixels)
        print("ok: the window shows, empty; screenshot: " + window_shot, flush=True)

        press(button)
        dialog = wait_for("dialog titled %r" % DIALOG, lambda: child(app, "dialog", DIALOG))
        name_box = wait_for("file name box", lambda: child(dialog, "text", "File name:"))
        if text_of(name_box) != "mbr.bin":
            fail("the dialog proposes %r, not 'mbr.bin'" % text_of(name_box))
        # The box's text as AT-SPI reports it stays the proposed name after
        # this, though the dialog takes the path: the read below proves it,
        # as Korvel's folder holds no "mbr.bin".
        if not name_box.queryEditableText().setTextContents(image):
            fail("the file name box took no text")
        buttons = wait_for("dialog's buttons", lambda: child(dialog, "panel"))
        press(wait_for("button Open", lambda: child(buttons, "push button", "Open")))

        expected_text = "Continut Loader - caractere\n\n" + loader + "\n"
        wait_for("read into the text box", lambda: text_of(memo) != "")
        if text_of(memo) != expected_text:
            fail("the text box holds %r,\nnot %r" % (text_of(memo), expected_text))
        headers, rows = cells(grid)
        if headers != HEADERS:
            fail("header row %r, not %r" % (headers, HEADERS))
        if rows != ENTRIES:
            fail("entry rows %r,\nnot %r" % (rows, ENTRIES))
        wait_for("dialog closed after the read", lambda: not showing(child(app, "dialog", DIALOG)))
        shown(folder, read_shot, "read on the compositor's screen", window_pixels)
        print("ok: a read fills the grid and the text box; screenshot: " + read_shot,
              flush=True)
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    # With the window gone the screen is the desktop again: what the shots
    # showed in between was the window.
    if shown(folder, desktop_shot, "desktop drawn after Korvel") != desktop_pixels:
        fail("the screen after Korvel differs from the one before it")
    errors.seek(0)
    said = errors.read()
    if said:
        fail("Korvel wrote on standard error:\n" + said.decode("latin-1"))
    print("ok: nothing on standard error", flush=True)


if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="korvel-wayland-") as scratch:
        main(scratch)
