// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/resource_icon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

QIcon ResourceIcon(const QString& Name) {
    // Qt reads XPM itself. Named, and with the guessing from the contents
    // off, it is read without an image plugin: guessing loads every plugin
    // and libjpeg, some 2 % more instructions to the first frame.
    QImageReader reader(QStringLiteral(":/") + Name, "xpm");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
