// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/file_types_by_name.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeType>

// Tells icons and type names from the kind of entry and, for files, from a MIME lookup that
// matches the extension only. Both methods ask the same database, so the icon and the type name
// agree.
QIcon TFileTypesByName::icon(const QFileInfo& Info) const {
    if (Info.isRoot()) {
        return icon(Drive);
    }
    if (Info.isDir()) {
        return icon(Folder);
    }
    const QMimeType mime = mimes_.mimeTypeForFile(Info.fileName(), QMimeDatabase::MatchExtension);
    // The type's own icon comes first, then its generic one; the plain file icon is left for a
    // theme with neither.
    const QIcon themed =
        QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    return themed.isNull() ? icon(File) : themed;
}

QString TFileTypesByName::type(const QFileInfo& Info) const {
    // Folders, drives, links and special files are told without content.
    if (!Info.isFile()) {
        return QFileIconProvider::type(Info);
    }
    const QMimeType mime = mimes_.mimeTypeForFile(Info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
