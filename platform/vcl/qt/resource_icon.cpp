// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/resource_icon.h"

#include "platform/vcl/qt/pam_image.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon ResourceIcon(const QString& Name) {
    const QString path = QStringLiteral(":/") + Name;
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    // Resources are compiled in uncompressed (vcl_resources): their bytes
    // stay where they are, for as long as the program runs.
    if (resource.compressionAlgorithm() == QResource::NoCompression && resource.data() != nullptr) {
        const QImage image = PamImage(resource.data(), resource.size());
        if (!image.isNull()) {
            return QIcon(QPixmap::fromImage(image));
        }
    }
    // Another format: Qt finds out which.
    return QIcon(path);
}
