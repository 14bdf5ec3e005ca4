#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every part of the tree includes only what its layer may use.

The parts and what each may include of ours:
    mbr             nothing
    console         mbr, platform/conio
    viewer          mbr, platform/vcl, platform/winapi, platform/aside
    platform/vcl    platform/aside
    platform/*      nothing else of ours
    tests, bench, fuzz   anything
Only platform/vcl (and tests, bench, fuzz) may include Qt, and only they may
include the layer's Qt side, platform/vcl/qt, which the public headers hide.

Usage: check_layers.py [ROOT]     prints one line a violation, exits 1 on any.
       check_layers.py --self-test   plants violations in a scratch tree.
"""

import os
import re
import sys
import tempfile

ALLOWED = {
    "mbr": set(),
    "console": {"mbr", "platform/conio"},
    "viewer": {"mbr", "platform/vcl", "platform/winapi", "platform/aside"},
    "platform/aside": set(),
    "platform/conio": set(),
    "platform/winapi": set(),
    "platform/vcl": {"platform/aside"},
}
FREE = {"tests", "bench", "fuzz"}
PARTS = sorted(set(ALLOWED) | FREE, key=len, reverse=True)
QT_ALLOWED = {"platform/vcl"} | FREE
# Folders of a part that only the part itself (and tests, bench, fuzz) may use.
PRIVATE = {"platform/vcl/qt": "platform/vcl"}
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Qt|^Q[A-Z]")


def part_of(path):
    """The part that a root-relative path belongs to, or None."""
    for part in PARTS:
        if path == part or path.startswith(part + "/"):
            return part
    return None


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for name in files:
            if name.endswith(SOURCES):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, root).replace(os.sep, "/"), full


def check(root):
    problems = []
    for path, full in sorted(sources(root)):
        part = part_of(path)
        if part is None:
            continue
        with open(full, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, target = match.group(1) == '"', match.group(2)
                if not quoted and QT_HEADER.match(target) and part not in QT_ALLOWED:
                    problems.append(f"{path}:{number}: {part} includes Qt <{target}>; "
                                    "only platform/vcl sees Qt")
                if not quoted or part in FREE:
                    continue
                hidden = next((f for f in PRIVATE if target.startswith(f + "/")), None)
                if hidden and part != PRIVATE[hidden]:
                    problems.append(f'{path}:{number}: {part} includes "{target}", '
                                    f"which only {PRIVATE[hidden]} may use")
                    continue
                used = part_of(target)
                if used is None or used == part or used in ALLOWED[part]:
                    continue
                problems.append(f'{path}:{number}: {part} includes "{target}" of {used}; '
                                f"{part} may use {', '.join(sorted(ALLOWED[part])) or 'nothing of ours'}")
    return problems


def self_test():
    """The checker finds planted edges and lets allowed ones pass."""
    planted = {
        "mbr/a.h": '#include "console/report.h"\n',
        "console/b.cpp": '#include "mbr/boot_sector.h"\n#include "platform/vcl/form.h"\n',
        "viewer/c.cpp": '#include "platform/winapi/file_calls.h"\n#include <QWidget>\n'
                        '#include "platform/vcl/form.h"\n#include "platform/vcl/qt/widget.h"\n',
        "platform/conio/d.cpp": '#include "platform/winapi/types.h"\n',
        "platform/vcl/e.cpp": '#include <QWidget>\n#include "platform/vcl/qt/widget.h"\n',
        "tests/f.cpp": '#include <QWidget>\n#include "console/report.h"\n',
    }
    expected = [
        "console/b.cpp:2:",
        "mbr/a.h:1:",
        "platform/conio/d.cpp:1:",
        "viewer/c.cpp:2:",
        "viewer/c.cpp:4:",
    ]
    with tempfile.TemporaryDirectory() as root:
        for path, text in planted.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        found = [p.split(" ", 1)[0] for p in check(root)]
    if found != expected:
        print("self-test: expected", expected, "found", found)
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
