#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes what a normal run of korvelcon prints on standard output for
# samples/mbr.bin (standard input at its end, so each key wait returns at
# once): worked out here from the sample's bytes with the C library's printf
# formats that the report is made of, independently of the program's code.
# Usage: make_sample_report.py [image] > sample_report.txt

import struct
import sys

REMARKS = {
    0x00: "Unused  ", 0x01: "DOS-12  ", 0x02: "XENIX   ", 0x04: "DOS-16  ",
    0x05: "DOS-Ext ", 0x06: "DOS-Big ", 0x07: "HPFS    ", 0x08: "Split   ",
    0x0B: "FAT32CHS", 0x0C: "FAT32LBA", 0x50: "DM      ", 0x56: "GB      ",
    0x61: "Speed   ", 0x63: "386/ix  ", 0x64: "NET286  ", 0x65: "NET386  ",
    0x75: "PCIX    ", 0xDB: "CP/M    ", 0xFF: "BBT     ",
}
PROMPT = "\nPress any key to continue ...\n"


def chs(head, word):
    # sector in bits 0-5, track bits 8-9 in bits 6-7, track bits 0-7 in bits 8-15
    return head, (word >> 8) | ((word & 0xC0) << 2), word & 0x3F


def report(sector):
    out = []
    printf = lambda fmt, *args: out.append(fmt % args)
    puts = lambda text: out.append(text + "\n")

    printf("\n\nKorvel - %s\n", "master boot record viewer (2009-2010), by the Korvel team")
    printf("Sector hex dump :\n")
    for offset in range(0, 512, 16):
        printf("%04X  ", offset)
        for i in range(16):
            printf("%02X ", sector[offset + i])
            if i == 7:
                printf(" ")
        for i in range(16):
            byte = sector[offset + i]
            printf("%c", byte) if 0x20 <= byte <= 0x7E else printf(".")
        if offset == 320:
            puts(PROMPT)
        printf("\n")
    puts(PROMPT)
    printf("\nKorvel (hex dump) :\n")
    entries = [struct.unpack_from("<BBHBBHII", sector, 446 + 16 * i) for i in range(4)]
    for i, (boot, bhead, bst, sys_, ehead, est, reserved, total) in enumerate(entries):
        printf("%04X  ", 446 + 16 * i)
        printf("%02X ", boot)
        printf("%02X ", bhead)
        printf("%04X ", bst)
        printf("%02X ", sys_)
        printf("%02X ", ehead)
        printf("%04X ", est)
        printf("%08X ", reserved)
        printf("%08X\n", total)
    printf("\nKorvel :\n")
    printf("Boot BegH BegT BegS Sys EndH EndT EndS Reserved   Total  Remarks\n")
    printf("---- ---- ---- ---- --- ---- ---- ---- -------- -------- -------\n")
    for boot, bhead, bst, sys_, ehead, est, reserved, total in entries:
        bh, bt, bs = chs(bhead, bst)
        eh, et, es = chs(ehead, est)
        printf("%2Xh", boot)
        printf("    %2u", bh)
        printf(" %4u", bt)
        printf("   %2u", bs)
        printf(" %3u", sys_)
        printf("   %2u", eh)
        printf(" %4u", et)
        printf("   %2u", es)
        printf(" %8u", reserved)
        printf(" %8u ", total)
        out.append(REMARKS.get(sys_, "Unknown "))
        printf(" %4u Mo\n", total >> 11)
    printf("\nSystem sign = %04Xh O.k.\n", struct.unpack_from("<H", sector, 510)[0])
    printf("\nPress any key to continue ...")
    return "".join(out)


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "samples/mbr.bin", "rb") as image:
        sector = image.read(512)
    assert len(sector) == 512 and sector[510:512] == b"\x55\xaa"
    sys.stdout.buffer.write(report(sector).encode("latin-1"))
