// SPDX-License-Identifier: MIT
#include "viewer/read/entry_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using korvel::entryCells;
using Row = std::array<std::string, 12>;

// Takes an entry's 16 bytes whole; an initializer with fewer values leaves the rest zero, as in
// the "all zero" row.
mbr::PartitionEntry entryOf(const std::array<std::uint8_t, 16>& bytes) {
    mbr::PartitionEntry entry;
    entry.bytes = bytes;
    return entry;
}

// One entry and the twelve texts expected for it, in this order: boot, begin head, track and
// sector, type code, end head, track and sector, reserved sectors, total sectors, size, type name.
struct RowCase {
    const char* name;
    std::array<std::uint8_t, 16> bytes; // in file order
    Row cells;
};

TEST(EntryCells, RowsOfWholeEntries) {
    // Boot is the one number in hexadecimal, padded to two digits, so 0x0A reads "0A" while type
    // 0x0C reads "12". Track comes before sector in the cells although the sector's bits lie in
    // the earlier byte: 0x41 0x05 gives "261", "1". In the last row FF 07 00 00 is 2047 sectors,
    // and 2047 / 2048 is cut to "0Mo".
    const RowCase cases[] = {
        {"all zero",
         {},
         {"00", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0Mo", "Not Used               "}},
        {"boot 0x80, track 261 and the word 0xFFFF, 2^31 sectors",
         {0x80, 0x01, 0x41, 0x05, 0x0B, 0xFE, 0xFF, 0xFF, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x80},
         {"80", "1", "261", "1", "11", "254", "1023", "63", "63", "2147483648", "1048576Mo",
          "FAT32(CHS Address Mode)"}},
        {"boot 0x0A, heads 255, 2^31 reserved and 2^32 - 1 sectors",
         {0x0A, 0xFF, 0x81, 0x2C, 0x0C, 0xFF, 0xC1, 0xFF, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF,
          0xFF},
         {"0A", "255", "556", "1", "12", "255", "1023", "1", "2147483648", "4294967295",
          "2097151Mo", "FAT32(LBA Address Mode)"}},
        {"2^32 - 1 reserved, one sector short of a mebibyte",
         {0xFF, 0x00, 0x3F, 0x00, 0xDB, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00,
          0x00},
         {"FF", "0", "0", "63", "219", "0", "0", "0", "4294967295", "2047", "0Mo",
          "CP/M                   "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the row as a whole, text for text, so the trailing spaces of the type name
        // count too.
        EXPECT_EQ(entryCells(entryOf(c.bytes)), c.cells);
    }
}

// The grid's type names, every row of the table, and values outside it.
TEST(EntryCells, TypeCodeInDecimalAndItsName) {
    // Known codes are joined by unlisted ones, several of them right beside a known one: 0x08
    // after 0x07, 0x0A before 0x0B, 0x51 after 0x50, 0xFE before 0xFF. A lookup that matched a
    // range instead of the exact code would fail there.
    struct {
        std::uint8_t sys;
        const char* decimal;
        const char* name;
    } const cases[] = {
        {0x00, "0", "Not Used               "},
        {0x01, "1", "FAT-12                 "},
        {0x02, "2", "XENIX ROOT             "},
        {0x03, "3", "XENIX User             "},
        {0x04, "4", "FAT-16                 "},
        {0x05, "5", "DOS-Ext                "},
        {0x06, "6", "DOS-Big                "},
        {0x07, "7", "NTFS                   "},
        {0x0B, "11", "FAT32(CHS Address Mode)"},
        {0x0C, "12", "FAT32(LBA Address Mode)"},
        {0x50, "80", "Disk Manager           "},
        {0x56, "86", "GoldenBow              "},
        {0x61, "97", "Speed Stor             "},
        {0x63, "99", "Unix SysV386/ix        "},
        {0x64, "100", "Novell Netware         "},
        {0x65, "101", "Novell Netware 386     "},
        {0x75, "117", "PCIX                   "},
        {0xDB, "219", "CP/M                   "},
        {0xFF, "255", "BBT                    "},
        // Every other value takes the default text.
        {0x08, "8", "default                "},
        {0x09, "9", "default                "},
        {0x0A, "10", "default                "},
        {0x0F, "15", "default                "},
        {0x51, "81", "default                "},
        {0x83, "131", "default                "},
        {0xEE, "238", "default                "},
        {0xFE, "254", "default                "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimal);
        // Checks the expected text itself, not the code under test: a miscounted run of spaces in
        // the table above stops here. The width is that of "FAT32(CHS Address Mode)", which needs
        // no padding.
        ASSERT_EQ(std::string(c.name).size(), 23u); // the table's own width
        mbr::PartitionEntry entry;
        // Byte 4 is the type code; the other bytes stay zero, so cells 4 and 11 are the ones that
        // vary between cases.
        entry.bytes[4] = c.sys;
        const Row cells = entryCells(entry);
        EXPECT_EQ(cells[4], c.decimal);
        EXPECT_EQ(cells[11], c.name);
    }
}

} // namespace
