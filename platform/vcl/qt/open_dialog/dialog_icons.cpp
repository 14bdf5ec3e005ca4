// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/dialog_icons.h"

#include <QPixmap>

namespace {

// 16 x 16, in the colours of the classic desktop.
// clang-format off
const char* const FolderXpm[] = {
    "16 16 4 1", "  c None", ". c #000000", "+ c #FFFF00", "@ c #C0C000",
    "                ",
    "                ",
    "   .....        ",
    "  .+++++.       ",
    " .+++++++...... ",
    " .+++++++++++@. ",
    " .++++++++++++@.",
    " .++++++++++++@.",
    " .++++++++++++@.",
    " .++++++++++++@.",
    " .++++++++++++@.",
    " .++++++++++++@.",
    " .@@@@@@@@@@@@@.",
    "  ............. ",
    "                ",
    "                ",
};

// The first string gives the width, the height, the number of colours and the characters for each
// pixel: 16 by 16, three colours, one character. Three colour strings and sixteen rows follow, 20
// strings in all. QPixmap gets a bare pointer, so these counts alone tell it where the array ends.
const char* const FileXpm[] = {
    "16 16 3 1", "  c None", ". c #000000", "+ c #FFFFFF",
    "                ",
    "   ........     ",
    "   .++++++..    ",
    "   .++++++.+.   ",
    "   .++++++....  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   .+++++++++.  ",
    "   ...........  ",
    "                ",
};

// Four colours, so four colour strings stand before the rows. `@` serves just the two green pixels
// in the ninth row.
const char* const RootXpm[] = {
    "16 16 4 1", "  c None", ". c #000000", "+ c #C0C0C0", "@ c #00FF00",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
    " .............. ",
    " .++++++++++++. ",
    " .++++++++++++. ",
    " .+++++++++@@+. ",
    " .++++++++++++. ",
    " .............. ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// The gap in the door is a blank, whose colour is None, so the background shows through it as it
// does around the house.
const char* const HomeXpm[] = {
    "16 16 4 1", "  c None", ". c #000000", "+ c #FFFFFF", "@ c #800000",
    "                ",
    "       ..       ",
    "      .@@.      ",
    "     .@@@@.     ",
    "    .@@@@@@.    ",
    "   .@@@@@@@@.   ",
    "  .@@@@@@@@@@.  ",
    "  ............  ",
    "   .++++++++.   ",
    "   .++++++++.   ",
    "   .++...+++.   ",
    "   .++. .+++.   ",
    "   .++. .+++.   ",
    "   .++. .+++.   ",
    "   ..........   ",
    "                ",
};

// A further colour here needs both its own string before the rows and a 3 in place of the 2 in the
// first string.
const char* const UpXpm[] = {
    "16 16 2 1", "  c None", ". c #000000",
    "                ",
    "       ..       ",
    "      ....      ",
    "     ......     ",
    "    ........    ",
    "   ..........   ",
    "      ....      ",
    "      ....      ",
    "      ....      ",
    "      ....      ",
    "      ....      ",
    "      ....      ",
    "      ....      ",
    "                ",
    "                ",
    "                ",
};

// clang-format on

} // namespace

// Parses the XPM anew at each call and keeps nothing, so a caller that needs an icon often does
// better to hold on to it. QPixmap needs a running QGuiApplication.
QIcon DialogIconOf(DialogIcon Which) {
    switch (Which) {
    case DialogIcon::Folder:
        return QIcon(QPixmap(FolderXpm));
    case DialogIcon::File:
        return QIcon(QPixmap(FileXpm));
    case DialogIcon::Root:
        return QIcon(QPixmap(RootXpm));
    case DialogIcon::Home:
        return QIcon(QPixmap(HomeXpm));
    case DialogIcon::Up:
        return QIcon(QPixmap(UpXpm));
    }
    // Reached only with a value outside the enum; the null icon draws nothing.
    return {};
}
