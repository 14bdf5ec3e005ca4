// SPDX-License-Identifier: MIT
#include "console/type_remarks.h"

#include <array>

namespace korvelcon {

namespace {

// Turns a partition type code into a fixed-width remark by searching a small table in order, with
// one fallback for unlisted codes and a compile-time check of the widths.
struct TypeRemark {
    std::uint8_t sys;
    std::string_view remark;
};

constexpr std::array<TypeRemark, 19> typeRemarks{{
    {0x00, "Unused  "}, {0x01, "DOS-12  "}, {0x02, "XENIX   "}, {0x04, "DOS-16  "},
    {0x05, "DOS-Ext "}, {0x06, "DOS-Big "}, {0x07, "HPFS    "}, {0x08, "Split   "},
    {0x0B, "FAT32CHS"}, {0x0C, "FAT32LBA"}, {0x50, "DM      "}, {0x56, "GB      "},
    {0x61, "Speed   "}, {0x63, "386/ix  "}, {0x64, "NET286  "}, {0x65, "NET386  "},
    {0x75, "PCIX    "}, {0xDB, "CP/M    "}, {0xFF, "BBT     "},
}};

constexpr std::string_view unknownRemark = "Unknown ";

// Stops the build when a remark, the fallback included, is not 8 characters long; the blanks
// inside the literals count.
constexpr bool allRemarksFit() {
    for (const auto& entry : typeRemarks) {
        if (entry.remark.size() != RemarkWidth) {
            return false;
        }
    }
    return unknownRemark.size() == RemarkWidth;
}
static_assert(allRemarksFit());

} // namespace

std::string_view typeRemark(std::uint8_t sys) {
    // 0x0B gives "FAT32CHS"; 0x83 matches no row and gets the fallback.
    for (const auto& entry : typeRemarks) {
        if (entry.sys == sys) {
            return entry.remark;
        }
    }
    return unknownRemark;
}

} // namespace korvelcon
