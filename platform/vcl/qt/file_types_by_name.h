// SPDX-License-Identifier: MIT
#pragma once

// Icons and type names for Qt's file dialog told by a file's name alone.
// Qt's own provider asks the MIME database by content, which reads the first
// bytes of every file listed, on the window's thread: a slow file, or one
// that never answers (/proc/kmsg), then freezes the dialog. A name is enough
// for the Type column and the icons, and reads nothing.

#include <QFileIconProvider>
#include <QMimeDatabase>

class TFileTypesByName : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& Info) const override;
    QString type(const QFileInfo& Info) const override;

  private:
    QMimeDatabase mimes_;
};
