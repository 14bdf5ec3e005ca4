// SPDX-License-Identifier: MIT
#include "platform/vcl/sysutils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks two conversions of numbers to text against fixed strings. IntToHex takes its digit count
// as a minimum: 0x0A with 2 is padded to "0A", while 0x1FF with 2 keeps all three digits.
TEST(IntToHex, UpperCaseWithAtLeastTheDigitsAsked) {
    const struct {
        std::uint64_t value;
        int digits;
        std::string text;
    } cases[] = {
        {0x00, 2, "00"},   {0x0A, 2, "0A"},     {0x80, 2, "80"}, {0xFF, 2, "FF"},
        {0x1FF, 2, "1FF"}, {0xAA55, 4, "AA55"}, {0x7, 0, "7"},   {0xFFFFFFFF, 2, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntToHex(c.value, c.digits), c.text) << c.value;
    }
}

TEST(IntToStr, DecimalWithASignWhenNegative) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(1023), "1023");
    EXPECT_EQ(IntToStr(-11), "-11");
    // Beyond a signed 32-bit int, which would make it negative.
    EXPECT_EQ(IntToStr(4294967295LL), "4294967295");
}

} // namespace
