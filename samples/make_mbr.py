#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes samples/mbr.bin, the sample image, so that its bytes can be reviewed
and made again: python3 samples/make_mbr.py [output]."""

import struct
import sys
from pathlib import Path

SECTOR_SIZE = 512
TABLE_OFFSET = 0x1BE
SIGNATURE = b"\x55\xAA"

# A small real-mode loader: it sets up its segments and stack, prints its
# message through the BIOS and halts.
LOADER_CODE = bytes([
    0xFA,              # 00 cli
    0x31, 0xC0,        # 01 xor ax, ax
    0x8E, 0xD0,        # 03 mov ss, ax
    0xBC, 0x00, 0x7C,  # 05 mov sp, 7C00h
    0x8E, 0xD8,        # 08 mov ds, ax
    0x8E, 0xC0,        # 0A mov es, ax
    0xFB,              # 0C sti
    0xBE, 0x1E, 0x7C,  # 0D mov si, 7C1Eh   (the message at offset 1Eh)
    0xAC,              # 10 next: lodsb
    0x08, 0xC0,        # 11 or al, al
    0x74, 0x06,        # 13 jz halt
    0xB4, 0x0E,        # 15 mov ah, 0Eh
    0xCD, 0x10,        # 17 int 10h
    0xEB, 0xF5,        # 19 jmp next
    0xF4,              # 1B halt: hlt
    0xEB, 0xFD,        # 1C jmp halt
])
MESSAGE = b"Korvel sample disk: no system to start.\r\n\x00"
DISK_SIGNATURE_OFFSET = 0x1B8
DISK_SIGNATURE = bytes([0xC4, 0x3A, 0x9E, 0x5D, 0x00, 0x00])


def chs(track, head, sector):
    """Head byte and packed sector/track word of a CHS address."""
    word = (sector & 0x3F) | ((track >> 8) & 0x03) << 6 | (track & 0xFF) << 8
    return head, word


def entry(boot, begin, sys_code, end, reserved, total):
    begin_head, begin_word = chs(*begin)
    end_head, end_word = chs(*end)
    return struct.pack("<BBHBBHII", boot, begin_head, begin_word, sys_code,
                       end_head, end_word, reserved, total)


# A disk of 255 heads and 63 sectors a track: 16065 sectors a cylinder.
CYLINDER = 255 * 63
SATURATED = (1023, 254, 63)
ENTRIES = [
    # active DOS-Big (06) on cylinders 0-260, behind the usual 63 sectors
    entry(0x80, (0, 1, 1), 0x06, (260, 254, 63), 63, 261 * CYLINDER - 63),
    # extended partition (05) on cylinders 261-521
    entry(0x00, (261, 0, 1), 0x05, (521, 254, 63), 261 * CYLINDER, 261 * CYLINDER),
    # Linux (83), 20 GiB past the 1024th cylinder: both addresses saturated
    entry(0x00, SATURATED, 0x83, SATURATED, 522 * CYLINDER, 20 * 2**21),
    # FAT32 with LBA (0C), 512 MiB behind it, saturated as well
    entry(0x00, SATURATED, 0x0C, SATURATED, 522 * CYLINDER + 20 * 2**21, 2**20),
]


def image():
    data = bytearray(SECTOR_SIZE)
    loader = LOADER_CODE + MESSAGE
    data[0:len(loader)] = loader
    data[DISK_SIGNATURE_OFFSET:DISK_SIGNATURE_OFFSET + len(DISK_SIGNATURE)] = DISK_SIGNATURE
    for i, raw in enumerate(ENTRIES):
        data[TABLE_OFFSET + 16 * i:TABLE_OFFSET + 16 * (i + 1)] = raw
    data[510:512] = SIGNATURE
    return bytes(data)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("mbr.bin")
    target.write_bytes(image())


if __name__ == "__main__":
    main()
