// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvel {

// Every type name fills the last column to the same width, blanks included.
inline constexpr std::size_t TypeNameWidth = 23;

struct GridTypeName {
    std::uint8_t sys;
    std::string_view text;
};

// The names that the grid gives to partition type codes: one for each known
// code, and a fallback for every other code.
struct GridTypeNames {
    std::array<GridTypeName, 19> known;
    std::string_view fallback;

    constexpr std::string_view operator[](std::uint8_t sys) const {
        const auto found =
            std::find_if(known.begin(), known.end(),
                         [sys](const GridTypeName& name) { return name.sys == sys; });
        return found != known.end() ? found->text : fallback;
    }
};

inline constexpr GridTypeNames gridTypeNames{
    {{
        {0x00, "Not Used               "}, {0x01, "FAT-12                 "},
        {0x02, "XENIX ROOT             "}, {0x03, "XENIX User             "},
        {0x04, "FAT-16                 "}, {0x05, "DOS-Ext                "},
        {0x06, "DOS-Big                "}, {0x07, "NTFS                   "},
        {0x0B, "FAT32(CHS Address Mode)"}, {0x0C, "FAT32(LBA Address Mode)"},
        {0x50, "Disk Manager           "}, {0x56, "GoldenBow              "},
        {0x61, "Speed Stor             "}, {0x63, "Unix SysV386/ix        "},
        {0x64, "Novell Netware         "}, {0x65, "Novell Netware 386     "},
        {0x75, "PCIX                   "}, {0xDB, "CP/M                   "},
        {0xFF, "BBT                    "},
    }},
    "default                ",
};

} // namespace korvel
