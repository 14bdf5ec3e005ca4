// SPDX-License-Identifier: MIT
// The open dialog's icons and Type column, told by a file's name alone: a
// file's bytes never decide them, so that listing a folder reads no file.

#include "platform/vcl/qt/file_types_by_name.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The eight bytes that begin every PNG file.
const std::vector<std::uint8_t> PngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

QString Comment(const char* MimeName) {
    return QMimeDatabase().mimeTypeForName(QString::fromLatin1(MimeName)).comment();
}

QImage Drawn(const QIcon& Icon) {
    return Icon.pixmap(16, 16).toImage();
}

TEST(FileTypesByName, AFilesTypeIsItsNamesNotItsContents) {
    const ScratchFolder folder;
    // Where a lookup by content would find the files by their bare names.
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const TFileTypesByName types;
    const struct {
        const char* name;
        const char* mime; // what the name alone says
    } cases[] = {
        // A PNG's bytes under a text file's name: a text file.
        {"notes.txt", "text/plain"},
        // No type that the name tells: bytes of unknown kind, not a PNG.
        {"disk.zz9", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFileInfo info(QString::fromStdString(folder.write(c.name, PngStart)));
        ASSERT_FALSE(Comment(c.mime).isEmpty());
        EXPECT_EQ(types.type(info).toStdString(), Comment(c.mime).toStdString());
    }
    std::filesystem::current_path(was);
}

TEST(FileTypesByName, FoldersAndTopsAreToldAsQtTellsThem) {
    const ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "sub.txt");
    const TFileTypesByName types;
    const QFileIconProvider qt;
    const QFileInfo sub(QString::fromStdString((folder.path() / "sub.txt").string()));
    const QFileInfo top(QStringLiteral("/"));
    // A folder's name with a suffix does not make it a file of that type.
    EXPECT_EQ(types.type(sub).toStdString(), qt.type(sub).toStdString());
    EXPECT_NE(types.type(sub).toStdString(), Comment("text/plain").toStdString());

    const QImage folderIcon = Drawn(qt.icon(QFileIconProvider::Folder));
    const QImage driveIcon = Drawn(qt.icon(QFileIconProvider::Drive));
    const QImage fileIcon = Drawn(qt.icon(QFileIconProvider::File));
    ASSERT_NE(folderIcon, fileIcon);
    ASSERT_NE(driveIcon, folderIcon);
    EXPECT_TRUE(Drawn(types.icon(sub)) == folderIcon);
    EXPECT_TRUE(Drawn(types.icon(top)) == driveIcon);
}

} // namespace
