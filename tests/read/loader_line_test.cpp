// SPDX-License-Identifier: MIT
#include "viewer/read/loader_line.h"

#include "mbr/boot_sector.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using korvel::loaderLine;

// One character comes out for each loader byte, in place. The limit lies between 0x14, shown as a
// dot, and 0x15, passed on unchanged, as are 0x7F and the bytes from 0x80 up.
TEST(LoaderLine, HidesTheCodesUpTo0x14AndPassesEveryOtherByte) {
    struct {
        std::uint8_t byte;
        char shown;
    } const cases[] = {
        {0x00, '.'},    {0x09, '.'},    {0x0A, '.'},    {0x0D, '.'},    {0x14, '.'},
        {0x15, '\x15'}, {0x1F, '\x1F'}, {0x20, ' '},    {0x41, 'A'},    {0x7E, '~'},
        {0x7F, '\x7F'}, {0x80, '\x80'}, {0xAA, '\xAA'}, {0xFF, '\xFF'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int{c.byte});
        // The byte at the first, a middle and the last loader position, 'A'
        // (0x41) everywhere else.
        mbr::BootSector sector;
        sector.bytes.fill(0x41);
        // 445 is the loader's last offset. The 'A's checked at 1 and 444 show that a replaced byte
        // leaves its neighbours alone.
        for (const std::size_t p : {0u, 200u, 445u}) {
            sector.bytes[p] = c.byte;
        }
        const std::string line = loaderLine(sector.loader());
        ASSERT_EQ(line.size(), 446u);
        EXPECT_EQ(line[0], c.shown);
        EXPECT_EQ(line[200], c.shown);
        EXPECT_EQ(line[445], c.shown);
        EXPECT_EQ(line[1], 'A');
        EXPECT_EQ(line[444], 'A');
    }
}

TEST(LoaderLine, TakesNothingPastTheLoader) {
    mbr::BootSector sector;
    // The loader stays zero and all behind it becomes 'A', so a byte taken from offset 446 or
    // later would show as a letter among the 446 dots.
    std::fill(sector.bytes.begin() + 446, sector.bytes.end(), std::uint8_t{0x41});
    EXPECT_EQ(loaderLine(sector.loader()), std::string(446, '.'));
}

} // namespace
