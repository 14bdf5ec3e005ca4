// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/open_dialog_parts.h"

#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// A part that is not there is a fault of the dialog or of this file, not
// of the test that asked: said, and the test ends.
template <typename Part>
Part* Present(Part* Widget, const QString& What) {
    if (Widget == nullptr) {
        // qFatal does not return, so a pointer that leaves this function is never null and callers
        // use it unchecked.
        qFatal("The open dialog has no %s", qPrintable(What));
    }
    return Widget;
}

// Goes from the label to its control through the label's buddy. The text must match whole,
// mnemonic ampersand included: "Look &in:" matches, "Look in:" does not. The first label with that
// text decides; if its buddy is unset or of another type than Part, the cast gives null and
// Present ends the test.
template <typename Part>
Part* Labelled(const OpenDialogWindow& Dialog, const QString& Label) {
    const QList<QLabel*> labels = Dialog.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text() == Label) {
            return Present(qobject_cast<Part*>(label->buddy()),
                           QStringLiteral("control labelled \"%1\"").arg(Label));
        }
    }
    // Part is spelled out because a bare nullptr gives the template nothing to deduce it from.
    return Present<Part>(nullptr, QStringLiteral("label \"%1\"").arg(Label));
}

QPushButton* Button(const OpenDialogWindow& Dialog, const QString& Text) {
    const QList<QPushButton*> buttons = Dialog.findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->text() == Text) {
            return button;
        }
    }
    return Present<QPushButton>(nullptr, QStringLiteral("button \"%1\"").arg(Text));
}

} // namespace

std::string FolderOf(const OpenDialogWindow& Dialog) {
    // The folder itself, above its parents.
    const auto* lookIn = Labelled<QComboBox>(Dialog, QStringLiteral("Look &in:"));
    // Item 0 is read whatever entry is selected. Its data is a byte array, so a folder name that
    // is not UTF-8 comes back unchanged.
    return lookIn->count() == 0 ? std::string() : lookIn->itemData(0).toByteArray().toStdString();
}

bool AwaitsListing(const OpenDialogWindow& Dialog) {
    // A property that the dialog has not set reads as an invalid QVariant, which toBool turns into
    // false.
    return Dialog.property("awaitsListing").toBool();
}

bool Waiting(const OpenDialogWindow& Dialog) {
    return Dialog.property("waiting").toBool();
}

QString StatusOf(const OpenDialogWindow& Dialog) {
    // Looked up by object name, as the text of this label changes and cannot identify it.
    return Present(Dialog.findChild<QLabel*>(QStringLiteral("status")),
                   QStringLiteral("status line"))
        ->text();
}

QLineEdit* NameBoxOf(const OpenDialogWindow& Dialog) {
    return Labelled<QLineEdit>(Dialog, QStringLiteral("File &name:"));
}

QTreeView* FilesOf(const OpenDialogWindow& Dialog) {
    const QList<QTreeView*> views = Dialog.findChildren<QTreeView*>();
    for (QTreeView* view : views) {
        if (view->accessibleName() == QLatin1String("Files")) {
            return view;
        }
    }
    return Present<QTreeView>(nullptr, QStringLiteral("list named \"Files\""));
}

QComboBox* TypesOf(const OpenDialogWindow& Dialog) {
    return Labelled<QComboBox>(Dialog, QStringLiteral("Files of type:"));
}

QPushButton* OpenButtonOf(const OpenDialogWindow& Dialog) {
    return Button(Dialog, QStringLiteral("&Open"));
}

QPushButton* CancelButtonOf(const OpenDialogWindow& Dialog) {
    return Button(Dialog, QStringLiteral("Cancel"));
}

const FolderModel& ModelOf(const OpenDialogWindow& Dialog) {
    // The cast is made on the pointer, so a missing model or one of another type gives null and is
    // reported by Present before the dereference. The reference is valid only as long as the model
    // lives.
    return *Present(dynamic_cast<const FolderModel*>(FilesOf(Dialog)->model()),
                    QStringLiteral("folder model behind its list"));
}
