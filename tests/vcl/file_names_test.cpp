// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/file_names.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>
#include <string>

namespace {

// Names as the file system holds them, UTF-8 or not.
const struct {
    const char* name;
    std::string bytes;
    bool utf8;
} Names[] = {
    {"ASCII", "mbr.bin", true},
    {"Romanian", "d\xC8\x99/mbr.bin", true},
    {"Cyrillic", "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA.bin", true},
    {"accented", "caf\xC3\xA9.bin", true},
    {"beyond U+FFFF", "\xF0\x9F\x92\xBE.bin", true},
    {"U+FFFD itself", "\xEF\xBF\xBD.bin", true},
    {"raw 0xFF 0xFE", "\xFF\xFE.bin", false},
    {"Latin-1 e acute", "caf\xE9.bin", false},
    {"cut short", "\xD0\xB4\xD0.bin", false},
    {"overlong slash", "\xC0\xAF.bin", false},
    {"UTF-8 of a surrogate", "\xED\xA0\x80.bin", false},
    {"past U+10FFFF", "\xF4\x90\x80\x80.bin", false},
    {"stray continuation",
     "a\x80"
     "b.bin",
     false},
    {"valid and not", "\xC3\xA9\xFF\xC3\xA9", false},
    // The edges of each length of sequence, as the UTF-8 standard has them.
    {"A grave, C3 80", "\xC3\x80.bin", true},
    {"copyright, C2 A9", "\xC2\xA9.bin", true},
    {"degree, C2 B0", "\xC2\xB0.bin", true},
    {"U+0080, the first of two bytes", "\xC2\x80", true},
    {"U+07FF, the last of two bytes", "\xDF\xBF", true},
    {"U+0800, the first of three bytes", "\xE0\xA0\x80", true},
    {"Devanagari A, E0 A4 85", "\xE0\xA4\x85.bin", true},
    {"en dash, E2 80 93", "\xE2\x80\x93.bin", true},
    {"U+D7FF, just before the surrogates", "\xED\x9F\xBF", true},
    {"U+E000, just after the surrogates", "\xEE\x80\x80", true},
    {"U+FFFF, the last of three bytes", "\xEF\xBF\xBF", true},
    {"U+10000, the first of four bytes", "\xF0\x90\x80\x80", true},
    {"U+10FFFF, the last there is", "\xF4\x8F\xBF\xBF", true},
    {"overlong two bytes, C1 BF", "\xC1\xBF", false},
    {"overlong three bytes, E0 9F BF", "\xE0\x9F\xBF", false},
    {"overlong four bytes, F0 8F BF BF", "\xF0\x8F\xBF\xBF", false},
    {"the last surrogate, ED BF BF", "\xED\xBF\xBF", false},
    {"a lead of five bytes, F8", "\xF8\x88\x80\x80\x80", false},
    {"three bytes cut short", "\xE2\x80.bin", false},
    {"four bytes cut short", "\xF0\x9F\x92.bin", false},
};

TEST(FileNames, EveryPathComesBackAsTheSameBytes) {
    for (const auto& n : Names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(IsUtf8Name(n.bytes), n.utf8);
        EXPECT_EQ(NativePath(PathText(n.bytes)), n.bytes);
    }
}

TEST(FileNames, UnicodeNamesAreTheirUtf8Text) {
    for (const auto& n : Names) {
        if (!n.utf8) {
            continue;
        }
        SCOPED_TRACE(n.name);
        const QString text =
            QString::fromUtf8(n.bytes.data(), static_cast<qsizetype>(n.bytes.size()));
        EXPECT_EQ(PathText(n.bytes), text);
        EXPECT_EQ(NativePath(text), n.bytes);
    }
    // "é" is two bytes, C3 A9, not its single-byte code E9.
    EXPECT_EQ(NativePath(QString::fromUtf16(u"caf\u00E9.bin")), "caf\xC3\xA9.bin");
    EXPECT_EQ(NativePath(QString::fromUtf16(u"\u0434\u0438\u0441\u043A.bin")),
              "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA.bin");
}

TEST(FileNames, EachByteThatIsNotUtf8HasAnEscapeOfItsOwn) {
    EXPECT_EQ(PathText("\xFF\xFE.bin"), QString::fromUtf16(u"\xDCFF\xDCFE.bin"));
    EXPECT_EQ(PathText("\xC3\xA9\xFF\xC3\xA9"), QString::fromUtf16(u"\u00E9\xDCFF\u00E9"));
    // Beside a stray byte, every character keeps its text, whatever its
    // length, and each byte of a sequence that is not UTF-8 has its own.
    const struct {
        const char* name;
        std::string bytes;
        QString text;
    } mixed[] = {
        {"A grave", "\xC3\x80\xFF", QString::fromUtf16(u"\u00C0\xDCFF")},
        {"U+07FF", "\xFF\xDF\xBF", QString::fromUtf16(u"\xDCFF\u07FF")},
        {"Devanagari A", "\xE0\xA4\x85\xFE", QString::fromUtf16(u"\u0905\xDCFE")},
        {"en dash", "\xFE\xE2\x80\x93", QString::fromUtf16(u"\xDCFE\u2013")},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF\xFF", QString::fromUtf16(u"\U0010FFFF\xDCFF")},
        {"overlong", "\xC1\xBF\xC3\x80", QString::fromUtf16(u"\xDCC1\xDCBF\u00C0")},
        {"a surrogate", "\xED\xA0\x80", QString::fromUtf16(u"\xDCED\xDCA0\xDC80")},
        {"cut short", "\xE2\x80\xC2\xB0", QString::fromUtf16(u"\xDCE2\xDC80\u00B0")},
    };
    for (const auto& m : mixed) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(PathText(m.bytes), m.text);
        EXPECT_EQ(NativePath(m.text), m.bytes);
    }
    // Not the replacement character, which a file's own name may hold.
    EXPECT_NE(NativePath(PathText("\xFF\xFE.bin")), "\xEF\xBF\xBD\xEF\xBF\xBD.bin");
    // A character beyond U+FFFF, whose second half lies in the escapes'
    // range, stays itself.
    const QString pair = QString::fromUtf16(u"\U0001F4BE");
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(NativePath(pair), "\xF0\x9F\x92\xBE");
}

// Qt lists exactly the names that it can decode; every other one is left
// for the layer to list.
TEST(FileNames, QtListsTheUtf8NamesAndNoOther) {
    const ScratchFolder folder;
    std::set<std::string> utf8;
    for (const auto& n : Names) {
        const std::string name = n.bytes.substr(n.bytes.find('/') + 1);
        folder.write(name, {1});
        if (IsUtf8Name(name)) {
            utf8.insert(name);
        }
    }
    std::set<std::string> listed;
    const QDir dir(QFile::decodeName(folder.path().c_str()));
    for (const QString& name : dir.entryList(QDir::Files)) {
        listed.insert(NativePath(name));
    }
    EXPECT_EQ(listed, utf8);
}

} // namespace
