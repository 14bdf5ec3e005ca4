// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's parts, found as a user finds them: each control by the
// label that names it or by its own text, the list by its spoken name, the
// status line by its name, the folder shown at the top of "Look in:". What
// no control shows, whether an answer of the file system is awaited, the
// dialog keeps as properties of its own.

#include <QString>

#include <string>

class FolderModel;
class OpenDialogWindow;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

// The folder shown (bytes); empty while the current folder is being found.
std::string FolderOf(const OpenDialogWindow& Dialog);
// Whether the listing of the folder shown is awaited (late or not).
bool AwaitsListing(const OpenDialogWindow& Dialog);
// Whether an answer of the file system is awaited that is not late yet:
// once none is, what the dialog shows holds still.
bool Waiting(const OpenDialogWindow& Dialog);
// What the status line says.
QString StatusOf(const OpenDialogWindow& Dialog);

QLineEdit* NameBoxOf(const OpenDialogWindow& Dialog);
QTreeView* FilesOf(const OpenDialogWindow& Dialog);
QComboBox* TypesOf(const OpenDialogWindow& Dialog);
QPushButton* OpenButtonOf(const OpenDialogWindow& Dialog);
QPushButton* CancelButtonOf(const OpenDialogWindow& Dialog);
// The names that the list shows.
const FolderModel& ModelOf(const OpenDialogWindow& Dialog);
