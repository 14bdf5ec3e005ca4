// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/classic_faces.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>

QStringList ClassicInterfaceFaces() {
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("MS Shell Dlg"),  QStringLiteral("MS Shell Dlg 2"),
            QStringLiteral("Tahoma"),        QStringLiteral("Arial")};
}

QString ClassicFaceSubstitute() {
    return QStringLiteral("Liberation Sans");
}

void SubstituteClassicFaces(const std::function<bool(const QString&)>& Installed) {
    const QString substitute = ClassicFaceSubstitute();
    if (!Installed(substitute)) {
        return;
    }
    // Qt looks at a family's substitutes only when the family itself is
    // missing: a classic face that is installed still draws itself.
    for (const QString& face : ClassicInterfaceFaces()) {
        if (!QFont::substitutes(face).contains(substitute, Qt::CaseInsensitive)) {
            QFont::insertSubstitution(face, substitute);
        }
    }
    // The dialogs that no form describes (the open dialog and the message
    // box are both a QDialog) take the classic dialog face as well, in place
    // of the system's sans, which may be a monospace face on a system with
    // few fonts.
    QFont dialogs = QApplication::font();
    dialogs.setFamilies({ClassicDialogFace()});
    QApplication::setFont(dialogs, "QDialog");
}

QString ClassicDialogFace() {
    return QStringLiteral("MS Shell Dlg 2");
}

bool ListsFamily(const QStringList& Families, const QString& Face) {
    // A family that several foundries make is listed once for each, as
    // "Family [Foundry]".
    const QString foundry = Face + QStringLiteral(" [");
    return std::any_of(Families.begin(), Families.end(), [&](const QString& Family) {
        return Family.compare(Face, Qt::CaseInsensitive) == 0 ||
               Family.startsWith(foundry, Qt::CaseInsensitive);
    });
}

void SubstituteClassicFacesOnce() {
    static const bool done = [] {
        // Looked up in the list of families, not by name: a name is first
        // resolved through the system's font configuration, which costs
        // more than the whole list.
        const QStringList families = QFontDatabase::families();
        SubstituteClassicFaces([&](const QString& Face) { return ListsFamily(families, Face); });
        return true;
    }();
    (void)done;
}
