// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/resource_icon.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <png.h>

namespace {

// Larger is no icon of ours; reading it would only cost memory.
constexpr png_uint_32 MaxSide = 1024;

// The PNG's pixels, or a null image where the bytes are no PNG that reads.
QImage DecodePng(const QByteArray& Bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, Bytes.constData(),
                                         static_cast<png_size_t>(Bytes.size())) == 0) {
        return {};
    }
    if (png.width == 0 || png.height == 0 || png.width > MaxSide || png.height > MaxSide) {
        png_image_free(&png);
        return {};
    }
    // Bytes in the order R G B A on every machine, not alpha premultiplied:
    // what both sides call RGBA.
    png.format = PNG_FORMAT_RGBA;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                 QImage::Format_RGBA8888);
    if (image.isNull()) {
        png_image_free(&png);
        return {};
    }
    if (png_image_finish_read(&png, nullptr, image.bits(),
                              static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    return image;
}

} // namespace

QIcon ResourceIcon(const QString& Name) {
    const QString path = QStringLiteral(":/") + Name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        const QImage image = DecodePng(bytes);
        if (!image.isNull()) {
            return QIcon(QPixmap::fromImage(image));
        }
    }
    // Another format: Qt finds out which.
    return QIcon(path);
}
