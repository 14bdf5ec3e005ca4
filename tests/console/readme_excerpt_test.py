#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The README's excerpt of what Korvelcon prints for the sample image must be
# made of the sample's real lines, in their order: every excerpt line but the
# "..." and "[key]" marks is a line of the expected output, after the one
# before it. Usage: readme_excerpt_test.py README.md sample_report.txt

import sys

INTRO = "What it prints for the sample image"


def excerpt(readme):
    lines = readme.split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith(INTRO))
    block = []
    for line in lines[start + 1:]:
        if line.startswith("    "):
            block.append(line[4:])
        elif line == "" and block:
            block.append("")
        elif block:
            break
    while block and block[-1] == "":
        block.pop()
    return block


def main():
    readme = open(sys.argv[1], encoding="utf-8").read()
    expected = open(sys.argv[2], encoding="latin-1").read().split("\n")
    shown = excerpt(readme)
    if len(shown) < 10:
        print(f"the excerpt was not found after {INTRO!r}")
        return 1
    at = 0
    for line in shown:
        if line in ("...", "[key]"):
            continue
        line = line.removesuffix("[key]")
        try:
            at = expected.index(line, at) + 1
        except ValueError:
            print(f"README line not in the sample's output (at or after line {at + 1}): {line!r}")
            return 1
    print(f"{len(shown)} excerpt lines found in order")
    return 0


sys.exit(main())
