// SPDX-License-Identifier: MIT
// The report's screens for a small hand-made image, line by line, against
// values worked out by hand; and the number formats they are made of.

#include "console/number_text.h"
#include "console/report.h"
#include "console/type_remarks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Checks the report's text in memory, without starting the program or waiting for a key. A
// hand-made sector goes through the screen functions in report order, a marker stands in for each
// key wait, and the joined text is split at newlines so that a failure names the line that
// differs. The other tests take one property each: the width of the dump lines, the columns of the
// table, the type remarks and the number formats. Each test builds its own input, and what they
// share is constant.
constexpr const char* Key = "<key>";

// The bytes not set here have to be zero from the start, as the expected dump shows them as 00.
mbr::BootSector fixture() {
    mbr::BootSector s;
    // The line covers both edges of the printable range: 0x20 and 0x7E must appear as themselves,
    // while 0x7F, 0x80, 0xFF, 0x1F and 0x00 must each become a dot.
    const std::uint8_t firstLine[] = {0x41, 0x42, 0x43, 0x20, 0x7E, 0x7F, 0x80, 0xFF,
                                      0x1F, 0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66};
    std::copy(std::begin(firstLine), std::end(firstLine), s.bytes.begin());
    // In each pair of sector and cylinder bytes, the low six bits of the first are the sector and
    // its top two bits are bits 8 and 9 of the cylinder. For 0x81, 0x2C that gives sector 1 and
    // cylinder 0x200 + 0x2C = 556; for 0x41, 0x05, sector 1 and cylinder 256 + 5 = 261.
    const std::uint8_t table[4][16] = {
        // active, 0/1/1 to 556/254/1, 63 in front, 2^31 sectors, HPFS
        {0x80, 0x01, 0x01, 0x00, 0x07, 0xFE, 0x81, 0x2C, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
         0x80},
        // 261/0/1 to 1023/100/1, type 0x83 without a remark, 2047 and 4095 sectors
        {0x00, 0x00, 0x41, 0x05, 0x83, 0x64, 0xC1, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0xFF, 0x0F, 0x00,
         0x00},
        // boot 01, head 255, 1023/63 to 0/0/63, BBT, 2^32-1 in front, 2048 sectors
        {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x08, 0x00,
         0x00},
        {},
    };
    // The entries start at 446 (0x1BE) and take 16 bytes each, so the fourth ends at 509, just
    // before the signature.
    for (std::size_t i = 0; i < 4; ++i) {
        std::copy(std::begin(table[i]), std::end(table[i]), s.bytes.begin() + 446 + 16 * i);
    }
    // The signature is read low byte first, so 55 AA in the dump becomes AA55h in the table
    // screen.
    s.bytes[510] = 0x55;
    s.bytes[511] = 0xAA;
    return s;
}

// The screens one after the other, each key wait shown as Key.
std::string text(const korvelcon::Screen& screen) {
    // Copies the characters, so the result outlives a screen passed as a temporary.
    return std::string(screen.view());
}

// Key is in no screen's own text, so a prompt that moved to another screen would shift against its
// marker and fail the comparison.
std::string wholeReport(const mbr::BootSector& image) {
    return text(korvelcon::bannerScreen()) + text(korvelcon::dumpToPauseScreen(image)) + Key +
           text(korvelcon::dumpAfterPauseScreen(image)) + Key +
           text(korvelcon::tableScreen(image)) + Key;
}

// Splits at every newline; an unterminated last line is kept as it is.
std::vector<std::string> lines(const std::string& text) {
    // Starting with one empty line means that text ending in a newline yields a last empty
    // element: "a\n" gives "a" and "". Empty text gives one empty line.
    std::vector<std::string> result(1);
    for (const char c : text) {
        if (c == '\n') {
            result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    return result;
}

// Gives the full 71 characters: 4 for the offset, 50 for the two groups of bytes with their gaps,
// 1 blank and 16 dots.
std::string zeroLine(unsigned offset) {
    char head[8];
    std::snprintf(head, sizeof head, "%04X", offset);
    return std::string(head) +
           "  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 ................";
}

const std::string banner = "Korvel - " + std::string(korvelcon::MakersNotice);

TEST(Report, WholeReportOfAFixture) {
    const std::string out = wholeReport(fixture());

    std::vector<std::string> expected = {"", "", banner, "Sector hex dump :",
                                         "0000  41 42 43 20 7E 7F 80 FF  1F 00 61 62 63 64 65 66 "
                                         "ABC ~.....abcdef"};
    for (unsigned offset = 0x10; offset <= 0x130; offset += 0x10) {
        expected.push_back(zeroLine(offset));
    }
    // The pause comes after the characters of the line at 0x140 and before
    // its newline.
    expected.push_back(zeroLine(0x140));
    expected.push_back("Press any key to continue ...");
    // Two newlines follow this prompt before the wait, so Key gets a line of its own, and the next
    // screen opens with the newline that ends it. The last prompt of the report has no newline, so
    // there Key stands on the prompt's line.
    expected.push_back("");
    expected.push_back(Key);
    for (unsigned offset = 0x150; offset <= 0x1A0; offset += 0x10) {
        expected.push_back(zeroLine(offset));
    }
    // The first entry starts two bytes before the end of the line at 01B0, so every entry runs
    // over two dump lines. Mo is the sector count divided by 2048 with the remainder dropped: 4095
    // and 2048 both give 1, and 2147483648 gives 1048576.
    const std::vector<std::string> rest = {
        "01B0  00 00 00 00 00 00 00 00  00 00 00 00 00 00 80 01 ................",
        "01C0  01 00 07 FE 81 2C 3F 00  00 00 00 00 00 80 00 00 .....,?.........",
        "01D0  41 05 83 64 C1 FF FF 07  00 00 FF 0F 00 00 01 FF A..d............",
        "01E0  FF FF FF 00 3F 00 FF FF  FF FF 00 08 00 00 00 00 ....?...........",
        "01F0  00 00 00 00 00 00 00 00  00 00 00 00 00 00 55 AA ..............U.",
        "",
        "Press any key to continue ...",
        "",
        std::string(Key),
        "Korvel (hex dump) :",
        "01BE  80 01 0001 07 FE 2C81 0000003F 80000000",
        "01CE  00 00 0541 83 64 FFC1 000007FF 00000FFF",
        "01DE  01 FF FFFF FF 00 003F FFFFFFFF 00000800",
        "01EE  00 00 0000 00 00 0000 00000000 00000000",
        "",
        "Korvel :",
        "Boot BegH BegT BegS Sys EndH EndT EndS Reserved   Total  Remarks",
        "---- ---- ---- ---- --- ---- ---- ---- -------- -------- -------",
        // A head of 254 or 255 and a count of ten digits push the rest of
        // their row to the right.
        "80h     1    0    1   7   254  556    1       63 2147483648 HPFS     1048576 Mo",
        " 0h     0  261    1 131   100 1023    1     2047     4095 Unknown     1 Mo",
        " 1h    255 1023   63 255    0    0   63 4294967295     2048 BBT         1 Mo",
        " 0h     0    0    0   0    0    0    0        0        0 Unused      0 Mo",
        "",
        "System sign = AA55h O.k.",
        "",
        "Press any key to continue ...<key>",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());

    const auto actual = lines(out);
    // Running to the longer of the two lists catches missing and extra lines. The two assertions
    // come before the comparison because they stop the test before either list is indexed past its
    // end.
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        ASSERT_LT(i, actual.size()) << "missing line " << i << ": " << expected[i];
        ASSERT_LT(i, expected.size()) << "extra line " << i << ": " << actual[i];
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    }
    // Nothing follows the last prompt.
    EXPECT_EQ(out.substr(out.size() - 5), Key);
}

TEST(Report, DumpLinesAre71Characters) {
    const auto all = lines(text(korvelcon::dumpToPauseScreen(fixture())) +
                           text(korvelcon::dumpAfterPauseScreen(fixture())));
    int dumpLines = 0;
    for (const auto& line : all) {
        // Tells dump lines from the title and prompts by the two blanks after a four-digit offset.
        // With five characters, line[5] is still the string's terminating null.
        if (line.size() > 4 && line[4] == ' ' && line[5] == ' ') {
            EXPECT_EQ(line.size(), 71u) << line;
            ++dumpLines;
        }
    }
    // 512 bytes at 16 a line make 32 lines: 21 up to the pause and 11 after it.
    EXPECT_EQ(dumpLines, 32);
}

TEST(Report, AlignedRowLinesUpWithTheHeader) {
    // Every value within its width: each ends under the last letter of its
    // header word, Total one column further, the remark under "Remarks".
    mbr::BootSector s;
    // The two counts are low byte first: 40 42 0F 00 is 0x000F4240 = 1000000, and 00 00 40 00 is
    // 0x00400000 = 4194304, which is 2048 Mo.
    const std::uint8_t e[16] = {0x80, 12,   0x41, 0x05, 0x0C, 99,   0xFF, 0xFF,
                                0x40, 0x42, 0x0F, 0x00, 0x00, 0x00, 0x40, 0x00};
    std::copy(std::begin(e), std::end(e), s.bytes.begin() + 446);
    const auto all = lines(text(korvelcon::tableScreen(s)));
    ASSERT_GE(all.size(), 12u);
    EXPECT_EQ(all[8], "Boot BegH BegT BegS Sys EndH EndT EndS Reserved   Total  Remarks");
    EXPECT_EQ(all[10], "80h    12  261    1  12   99 1023   63  1000000  4194304 FAT32LBA 2048 Mo");
    EXPECT_EQ(all[10].find("FAT32LBA"), all[8].find("Remarks"));
    // 4194304 starts at column 49 and ends before 56. Total starts at column 50 and ends before
    // 55, so adding 6 rather than 5 allows for the one column further.
    EXPECT_EQ(all[10].find("4194304") + 7, all[8].find("Total") + 6);
}

// Remarks are compared with their trailing blanks: each fills eight characters, which keeps the
// size after it in a fixed place. Codes without an entry, such as 0x03 and 0x83, must give the
// default.
TEST(TypeRemarks, TableAndDefault) {
    struct {
        std::uint8_t sys;
        const char* remark;
    } const cases[] = {
        {0x00, "Unused  "}, {0x01, "DOS-12  "}, {0x02, "XENIX   "}, {0x03, "Unknown "},
        {0x04, "DOS-16  "}, {0x05, "DOS-Ext "}, {0x06, "DOS-Big "}, {0x07, "HPFS    "},
        {0x08, "Split   "}, {0x09, "Unknown "}, {0x0A, "Unknown "}, {0x0B, "FAT32CHS"},
        {0x0C, "FAT32LBA"}, {0x50, "DM      "}, {0x56, "GB      "}, {0x61, "Speed   "},
        {0x63, "386/ix  "}, {0x64, "NET286  "}, {0x65, "NET386  "}, {0x75, "PCIX    "},
        {0x83, "Unknown "}, {0xDB, "CP/M    "}, {0xEE, "Unknown "}, {0xFF, "BBT     "},
    };
    for (const auto& c : cases) {
        // The cast makes a failure print the code as a number; a std::uint8_t would be streamed as
        // a character.
        EXPECT_EQ(korvelcon::typeRemark(c.sys), c.remark) << int{c.sys};
    }
}

TEST(NumberText, WidthsAreMinimumsAndNothingIsCut) {
    using Put = char* (*)(char*, std::uint32_t, int);
    const struct {
        const char* what;
        Put put;
        std::uint32_t value;
        int width;
        const char* text;
    } cases[] = {
        {"hex, zero", korvelcon::putHex, 0, 2, "00"},
        {"hex, one digit", korvelcon::putHex, 0xA, 4, "000A"},
        {"hex, exactly the width", korvelcon::putHex, 0x1BE, 3, "1BE"},
        {"hex, wider than the width", korvelcon::putHex, 0x1BE, 2, "1BE"},
        {"hex, every digit", korvelcon::putHex, 0x89ABCDEF, 8, "89ABCDEF"},
        {"hex, the largest", korvelcon::putHex, 0xFFFFFFFF, 4, "FFFFFFFF"},
        {"hex with blanks, one digit", korvelcon::putHexBlankFilled, 0, 2, " 0"},
        {"hex with blanks, two digits", korvelcon::putHexBlankFilled, 0x80, 2, "80"},
        {"decimal, zero", korvelcon::putDecimal, 0, 4, "   0"},
        {"decimal, every digit", korvelcon::putDecimal, 1234567890, 1, "1234567890"},
        {"decimal, the largest", korvelcon::putDecimal, 4294967295u, 8, "4294967295"},
        {"decimal, exactly the width", korvelcon::putDecimal, 254, 3, "254"},
        {"decimal, one more digit than the width", korvelcon::putDecimal, 254, 2, "254"},
        {"decimal, no width", korvelcon::putDecimal, 7, 0, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Room for the longest result here, ten digits; the functions get no buffer size, so a
        // case with a width above 16 needs a larger array.
        char text[16];
        char* end = c.put(text, c.value, c.width);
        // The length comes from the returned end, so the test does not depend on a terminating
        // null.
        EXPECT_EQ(std::string(text, static_cast<std::size_t>(end - text)), c.text);
    }
}

} // namespace
