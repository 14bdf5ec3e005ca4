// SPDX-License-Identifier: MIT
#pragma once

// What Korvel's grid shows, as its tests expect it: the stored column
// widths, the header row that every click writes, and a partition entry as
// its 16 bytes beside the row that shows it (worked out by hand), the widest
// entries among them.

#include <array>
#include <cstdint>
#include <string>

namespace grid_rows {

using Row = std::array<std::string, 12>;

// The widths of columns 0 to 11 that the form stores.
inline constexpr std::array<int, 12> StoredWidths{40, 44, 45, 52, 37, 40, 37, 37, 67, 70, 84, 147};

inline const Row Header{" Boot", " BeginH", " BeginT",   " BeginS", " Sys",         " EndH",
                        " EndT", " EndS",   " Reserved", " Total",  " Total in Mo", "TipPartitie"};

struct Entry {
    std::array<std::uint8_t, 16> bytes; // in file order
    Row cells;
};

// Four entries with every field at or near its widest, as the grid's columns
// must hold them: the read of the window in an X server shows them, and the
// cells' fit is measured on them.
inline const Entry WidestEntries[4] = {
    // All ones: 255 heads, the packed word 0xFFFF, 2^32 - 1 sectors.
    {{0x80, 0xFF, 0xFF, 0xFF, 0x0C, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF},
     {"80", "255", "1023", "63", "12", "254", "1023", "63", "4294967295", "4294967295", "2097151Mo",
      "FAT32(LBA Address Mode)"}},
    // 4000000000 = 0xEE6B2800 reserved, 3999999999 = 0xEE6B27FF in all,
    // 1953124 whole mebibytes; track 773 from 0xC1 0x05.
    {{0xBB, 0xDD, 0xC1, 0x05, 0x0B, 0xFE, 0x3F, 0xFF, 0x00, 0x28, 0x6B, 0xEE, 0xFF, 0x27, 0x6B,
      0xEE},
     {"BB", "221", "773", "1", "11", "254", "255", "63", "4000000000", "3999999999", "1953124Mo",
      "FAT32(CHS Address Mode)"}},
    // 2^31 sectors reserved and in all, 2^20 mebibytes; track 1023 sector 0.
    {{0x00, 0x00, 0x00, 0x00, 0x65, 0xFF, 0xC0, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00,
      0x80},
     {"00", "0", "0", "0", "101", "255", "1023", "0", "2147483648", "2147483648", "1048576Mo",
      "Novell Netware 386     "}},
    // 1111111111 = 0x423A35C7 reserved; 0xFFFFF sectors, 511 mebibytes.
    {{0x0A, 0x64, 0x3F, 0x00, 0x63, 0xC7, 0x81, 0x2C, 0xC7, 0x35, 0x3A, 0x42, 0xFF, 0xFF, 0x0F,
      0x00},
     {"0A", "100", "0", "63", "99", "199", "556", "1", "1111111111", "1048575", "511Mo",
      "Unix SysV386/ix        "}},
};

} // namespace grid_rows
