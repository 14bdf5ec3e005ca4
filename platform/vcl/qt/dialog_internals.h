// SPDX-License-Identifier: MIT
#pragma once

// The one place that relies on the inside of Qt's file dialog, which the
// open dialog needs for names that are not UTF-8: the object names of its
// name box and its two views, and the private slot by which a view's
// activation enters a folder. Looked up and checked at the first use; when
// Qt has changed, the open dialog is Qt's own (without those names) and one
// warning says so on standard error.

#include <QString>

#include <functional>

class QAbstractItemView;
class QFileDialog;
class QLineEdit;
class QListView;
class QModelIndex;
class QTreeView;

// What the dialog's inside is expected to hold, by name.
struct TDialogInternalNames {
    QString nameBox = QStringLiteral("fileNameEdit");
    QString listView = QStringLiteral("listView");
    QString treeView = QStringLiteral("treeView");
    // The slot as SLOT() spells it, without the leading code digit.
    QString enterFolder = QStringLiteral("_q_enterDirectory(QModelIndex)");
};

// Qt's parts of one dialog; all set, or none when Qt has changed.
struct TDialogParts {
    QLineEdit* nameBox = nullptr;
    QListView* list = nullptr;
    QTreeView* tree = nullptr;
    explicit operator bool() const { return nameBox != nullptr; }
};

// The parts of `Dialog`. The first call in the process checks the names
// against it and remembers the verdict; a failed check prints one warning
// and gives no parts, then and at every later call.
TDialogParts DialogParts(QFileDialog& Dialog);

// The same check on its own, neither remembered nor printed: the missing
// part's name, or empty when every part is there.
QString MissingDialogPart(QFileDialog& Dialog, const TDialogInternalNames& Names);

// Makes `OnActivated` take each activation (double click, Return) of the
// dialog's views in place of Qt's own handling; false, changing nothing,
// when the dialog has no parts.
bool TakeOverActivation(QFileDialog& Dialog,
                        const std::function<void(const QModelIndex&)>& OnActivated);

// Qt's own handling of an activation: enters the folder, or takes the file.
void EnterAsQtDoes(QFileDialog& Dialog, const QModelIndex& Index);

// Sets the names that the next first use checks and forgets the verdict:
// for tests, which play a Qt that has changed by naming a part it lacks.
void ExpectDialogInternals(const TDialogInternalNames& Names);
