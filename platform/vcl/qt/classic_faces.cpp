// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/classic_faces.h"

#include <QFont>
#include <QFontDatabase>

QStringList ClassicInterfaceFaces() {
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("MS Shell Dlg"),  QStringLiteral("MS Shell Dlg 2"),
            QStringLiteral("Tahoma"),        QStringLiteral("Arial")};
}

QString ClassicFaceStandIn() {
    return QStringLiteral("Liberation Sans");
}

void SubstituteClassicFaces(const std::function<bool(const QString&)>& Installed) {
    const QString standIn = ClassicFaceStandIn();
    if (!Installed(standIn)) {
        return;
    }
    // Qt looks at a family's substitutes only when the family itself is
    // missing: a classic face that is installed still draws itself.
    for (const QString& face : ClassicInterfaceFaces()) {
        if (!QFont::substitutes(face).contains(standIn, Qt::CaseInsensitive)) {
            QFont::insertSubstitution(face, standIn);
        }
    }
}

void SubstituteClassicFacesOnce() {
    static const bool done = [] {
        SubstituteClassicFaces([](const QString& Face) { return QFontDatabase::hasFamily(Face); });
        return true;
    }();
    (void)done;
}
