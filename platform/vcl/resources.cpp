// SPDX-License-Identifier: MIT
#include "platform/vcl/resources.h"

#include "platform/vcl/qt/convert.h"

#include <QFile>

// Reads a whole Qt resource into a string, zero bytes included; an empty one gives an empty
// string, an unopenable one nullopt.
std::optional<std::string> FindResource(std::string_view Name) {
    QFile file(QStringLiteral(":/") + ToQString(Name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
