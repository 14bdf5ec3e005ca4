// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/file_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Names as the file system holds them, as the dialog shows them and as a
// screen reader says them.
const struct {
    const char* name;
    // The raw name, which need not be valid UTF-8.
    std::string bytes;
    // Each byte that is not part of valid UTF-8 shows as one U+FFFD: D0 B4 D0 gives U+0434, then
    // one U+FFFD for the last D0.
    const char16_t* shown;
    // Here such a byte is spelled as \x and two capital hex digits, so dir\xE9 and dir\xE8, which
    // look the same on screen, are told apart. A U+FFFD that is really in the name stays as it is.
    const char16_t* spoken;
} Names[] = {
    {"ASCII", "mbr.bin", u"mbr.bin", u"mbr.bin"},
    {"Romanian", "d\xC8\x99.bin", u"d\u0219.bin", u"d\u0219.bin"},
    {"beyond U+FFFF", "\xF0\x9F\x92\xBE.bin", u"\U0001F4BE.bin", u"\U0001F4BE.bin"},
    {"U+FFFD itself", "\xEF\xBF\xBD.bin", u"\uFFFD.bin", u"\uFFFD.bin"},
    {"a real question mark", "dir?", u"dir?", u"dir?"},
    {"Latin-1 e acute", "dir\xE9", u"dir\uFFFD", u"dir\\xE9"},
    {"Latin-1 e grave", "dir\xE8", u"dir\uFFFD", u"dir\\xE8"},
    {"raw 0xFF 0xFE", "\xFF\xFE.bin", u"\uFFFD\uFFFD.bin", u"\\xFF\\xFE.bin"},
    {"valid and not", "\xC3\xA9\xFF\xC3\xA9", u"\u00E9\uFFFD\u00E9", u"\u00E9\\xFF\u00E9"},
    {"cut short", "\xD0\xB4\xD0.bin", u"\u0434\uFFFD.bin", u"\u0434\\xD0.bin"},
    {"overlong slash", "\xC0\xAF.bin", u"\uFFFD\uFFFD.bin", u"\\xC0\\xAF.bin"},
    {"stray continuation", "a\x80z", u"a\uFFFDz", u"a\\x80z"},
};

TEST(FileNames, ANameIsShownAsDesktopsShowItAndSpokenByItsOwnBytes) {
    // A set merges equal entries, so its size matches the table's at the end only if no two spoken
    // names are the same.
    std::set<QString> spoken;
    for (const auto& c : Names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownName(c.bytes), QString::fromUtf16(c.shown));
        EXPECT_EQ(SpokenName(c.bytes), QString::fromUtf16(c.spoken));
        spoken.insert(SpokenName(c.bytes));
    }
    // Two names never sound alike, though several look alike on screen.
    EXPECT_EQ(spoken.size(), std::size(Names));
}

TEST(FileNames, ATypedTextIsItsUtf8Bytes) {
    EXPECT_EQ(TypedBytes(QString::fromUtf16(u"d\u0219/mbr.bin")), "d\xC8\x99/mbr.bin");
    EXPECT_EQ(TypedBytes(QStringLiteral("mbr.bin")), "mbr.bin");
}

TEST(FileNames, APathIsCleanedByItsNamesAlone) {
    // The steps are resolved on the text: from /a/b, "./c/./d/.." drops each dot, then ".."
    // cancels d, which leaves /a/b/c. An absolute path ignores the folder, an empty one gives the
    // folder itself, ".." at the root stays there, and bytes that are not UTF-8 pass through
    // unchanged.
    const struct {
        const char* folder;
        const char* path;
        const char* clean;
    } cases[] = {
        {"/a", "b.bin", "/a/b.bin"},
        {"/a", "/c/d", "/c/d"},
        {"/a/b", "../c", "/a/c"},
        {"/a/b", "./c/./d/..", "/a/b/c"},
        {"/", "..", "/"},
        {"/a", "/../../x", "/x"},
        {"/a", "", "/a"},
        {"/a//b/", "c//", "/a/b/c"},
        {"/d\xE9", "in\xFF.bin", "/d\xE9/in\xFF.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.path);
        EXPECT_EQ(CleanPath(c.folder, c.path), c.clean);
    }
}

TEST(FileNames, APathsParentAndLastName) {
    // The root is its own parent and has an empty last name, so going up from it ends there.
    const struct {
        const char* path;
        const char* parent;
        const char* last;
    } cases[] = {
        {"/a/b/c.bin", "/a/b", "c.bin"},
        {"/a", "/", "a"},
        {"/", "/", ""},
        {"/d\xE9/in", "/d\xE9", "in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ParentPath(c.path), c.parent);
        EXPECT_EQ(LastName(c.path), c.last);
    }
    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
}

} // namespace
