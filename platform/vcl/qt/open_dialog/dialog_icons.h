// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's five icons, drawn here in the classic manner: the
// style's own come from the desktop's icon theme, whose look-up of a single
// icon asks the file system some 650 times where the theme has no cache
// (a fresh system), on the window's thread, before the dialog can show.

#include <QIcon>

enum class DialogIcon { Folder, File, Root, Home, Up };

QIcon DialogIconOf(DialogIcon Which);
