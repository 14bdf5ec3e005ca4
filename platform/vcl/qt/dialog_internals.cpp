// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/dialog_internals.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMetaObject>
#include <QTreeView>

#include <optional>

namespace {

// Finds the widgets and the private slot of Qt's file dialog by name and redirects the activation
// of its views. DialogParts checks the expected names once and keeps the verdict for the process;
// TakeOverActivation starts from its parts, and EnterAsQtDoes calls the slot that was displaced.
// The names and the verdict are function-local statics that all of these share, and a change of
// the names has to reset the verdict.
TDialogInternalNames& Expected() {
    static TDialogInternalNames names;
    return names;
}

// Whether the parts are there; decided at the first use.
std::optional<bool>& Verdict() {
    // Empty means not checked yet, which is different from false, a check that failed.
    static std::optional<bool> verdict;
    return verdict;
}

QByteArray SlotSpelling(const QString& Slot) {
    // As SLOT() spells it: the code digit 1, then the normalised signature.
    return QByteArray("1") + QMetaObject::normalizedSignature(Slot.toLatin1().constData());
}

} // namespace

QString MissingDialogPart(QFileDialog& Dialog, const TDialogInternalNames& Names) {
    // The search stops at the first part that is missing, so a caller learns of one name at a
    // time.
    if (Dialog.findChild<QLineEdit*>(Names.nameBox) == nullptr) {
        return Names.nameBox;
    }
    if (Dialog.findChild<QListView*>(Names.listView) == nullptr) {
        return Names.listView;
    }
    if (Dialog.findChild<QTreeView*>(Names.treeView) == nullptr) {
        return Names.treeView;
    }
    // indexOfSlot wants the bare normalised signature, without the code digit that SlotSpelling
    // puts in front for disconnect.
    const QByteArray slot =
        QMetaObject::normalizedSignature(Names.enterFolder.toLatin1().constData());
    if (Dialog.metaObject()->indexOfSlot(slot.constData()) < 0) {
        return Names.enterFolder;
    }
    return {};
}

void ExpectDialogInternals(const TDialogInternalNames& Names) {
    Expected() = Names;
    // A verdict reached with the former names says nothing about the new ones; the next
    // DialogParts checks again.
    Verdict().reset();
}

TDialogParts DialogParts(QFileDialog& Dialog) {
    if (!Verdict().has_value()) {
        const QString missing = MissingDialogPart(Dialog, Expected());
        Verdict() = missing.isEmpty();
        if (!missing.isEmpty()) {
            qWarning("%s: Qt's file dialog has no %s; the open dialog does not list names "
                     "that are not UTF-8",
                     qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(missing));
        }
    }
    if (!*Verdict()) {
        return {};
    }
    const TDialogInternalNames& names = Expected();
    TDialogParts parts{Dialog.findChild<QLineEdit*>(names.nameBox),
                       Dialog.findChild<QListView*>(names.listView),
                       Dialog.findChild<QTreeView*>(names.treeView)};
    // Another dialog of the same Qt has the same parts; this guards a
    // dialog that lost one.
    if (parts.nameBox == nullptr || parts.list == nullptr || parts.tree == nullptr) {
        return {};
    }
    return parts;
}

bool TakeOverActivation(QFileDialog& Dialog,
                        const std::function<void(const QModelIndex&)>& OnActivated) {
    const TDialogParts parts = DialogParts(Dialog);
    // Tested before a connection is touched, so that false leaves the dialog as it was.
    if (!parts) {
        return false;
    }
    const QByteArray slot = SlotSpelling(Expected().enterFolder);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(parts.list),
                                    static_cast<QAbstractItemView*>(parts.tree)}) {
        // A view that Qt no longer connects so keeps Qt's own handling.
        if (QObject::disconnect(view, SIGNAL(activated(QModelIndex)), &Dialog, slot.constData())) {
            // disconnect is true only where Qt's connection was there to remove, so no activation
            // is handled twice. With the dialog as context, the new connection ends when the
            // dialog goes.
            QObject::connect(view, &QAbstractItemView::activated, &Dialog, OnActivated);
        }
    }
    return true;
}

void EnterAsQtDoes(QFileDialog& Dialog, const QModelIndex& Index) {
    const QByteArray slot =
        QMetaObject::normalizedSignature(Expected().enterFolder.toLatin1().constData());
    // invokeMethod takes the name without its parameters: "_q_enterDirectory(QModelIndex)" gives
    // "_q_enterDirectory".
    const QByteArray name = slot.left(slot.indexOf('('));
    QMetaObject::invokeMethod(&Dialog, name.constData(), Q_ARG(QModelIndex, Index));
}
