// SPDX-License-Identifier: MIT
// The open dialog's status line reaches a screen reader: it is a status bar
// whose name is its message.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// What a screen reader finds there: the status line's role and name.
struct Found {
    QAccessible::Role role;
    QString name;
    bool operator==(const Found&) const = default;
};

Found Read(OpenDialogWindow& Shown) {
    QAccessibleInterface* line =
        QAccessible::queryAccessibleInterface(Shown.findChild<QLabel*>(QStringLiteral("status")));
    return line == nullptr ? Found{QAccessible::NoRole, QString()}
                           : Found{line->role(), line->text(QAccessible::Name)};
}

// Each refusal is the status bar's name while it is said; the bridge
// announces a status bar's new name (the events need a live bridge: see
// the AT-SPI check).
TEST(OpenDialogStatus, TheStatusLineIsAStatusBarNamedByItsMessage) {
    const ScratchFolder folder;
    folder.write("a.bin", {1});
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = folder.path().string();
    dialog.FileName = "mbr.bin";
    std::vector<Found> found;
    vcl_testing::StepThrough(
        dialog, {[](OpenDialogWindow& Shown) { return !AwaitsListing(Shown) && !Waiting(Shown); },
                 [](OpenDialogWindow& Shown) {
                     NameBoxOf(Shown)->setText(QStringLiteral("absent.bin"));
                     OpenButtonOf(Shown)->click();
                     return true;
                 },
                 [&](OpenDialogWindow& Shown) {
                     if (Waiting(Shown) || StatusOf(Shown).isEmpty()) {
                         return false;
                     }
                     found.push_back(Read(Shown));
                     NameBoxOf(Shown)->clear();
                     OpenButtonOf(Shown)->click();
                     found.push_back(Read(Shown));
                     Shown.reject();
                     return true;
                 }});
    EXPECT_EQ(found,
              (std::vector<Found>{
                  {QAccessible::StatusBar,
                   QStringLiteral("absent.bin: there is no such file or folder.")},
                  {QAccessible::StatusBar,
                   QStringLiteral("No file to open: type its name or choose it in the list.")}}));
}

} // namespace
