// SPDX-License-Identifier: MIT
// The open dialog relies on parts of Qt's file dialog that Qt does not
// promise. Each is checked; with one missing, as a later Qt may have it, the
// dialog is Qt's own, which still opens files, and one warning says so.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/dialog_internals.h"
#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QStringList>

#include <string>

namespace {

// At file level because a Qt message handler is a plain function pointer and can capture nothing.
QStringList warnings;

// While this is installed, messages of other types are dropped, not passed on.
void Collect(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtWarningMsg) {
        warnings << Message;
    }
}

// The default names with one replaced by a name that Qt's dialog does not have: "nameBox" gives
// "gonenameBox". Text outside the first three names falls to enterFolder.
TDialogInternalNames Lacking(const char* Part) {
    TDialogInternalNames names;
    const QString gone = QStringLiteral("gone") + QLatin1String(Part);
    const std::string part = Part;
    if (part == "nameBox") {
        names.nameBox = gone;
    } else if (part == "listView") {
        names.listView = gone;
    } else if (part == "treeView") {
        names.treeView = gone;
    } else {
        // This one keeps an argument list, as it names a method by its signature and not an
        // object.
        names.enterFolder = gone + QStringLiteral("(QModelIndex)");
    }
    return names;
}

const char* const Parts[] = {"nameBox", "listView", "treeView", "enterFolder"};

TEST(DialogInternals, QtsDialogHasEveryPartAndEachMissingOneIsNamed) {
    QFileDialog dialog;
    // Makes Qt build the dialog from its own widgets, the only place where the named parts can be
    // found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(MissingDialogPart(dialog, TDialogInternalNames{}), QString());
    for (const char* part : Parts) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(MissingDialogPart(dialog, Lacking(part)).startsWith(QStringLiteral("gone")));
    }
}

TEST(DialogInternals, WithAPartMissingTheDialogIsQtsOwnAndWarnsOnce) {
    const ScratchFolder folder;
    folder.write("a.bin", {1});
    for (const char* part : Parts) {
        SCOPED_TRACE(part);
        warnings.clear();
        // Set before the dialog is made, and not tied to one dialog, so it must be set back below.
        ExpectDialogInternals(Lacking(part));
        const QtMessageHandler was = qInstallMessageHandler(Collect);
        {
            // The inner scope ends the dialog while Collect is still installed, so a warning from
            // its destruction would be counted too.
            TOpenDialog dialog(nullptr);
            dialog.InitialDir = folder.path().string();
            dialog.Filter = "*.BIN";
            // Shown twice, since a single showing could not tell one warning in all from one at
            // each Execute.
            for (int showing = 0; showing < 2; ++showing) {
                vcl_testing::ModalDriver driver;
                driver.ChooseFile(folder.path().string() + "/a.bin");
                EXPECT_TRUE(dialog.Execute());
                EXPECT_FALSE(driver.timedOut());
                EXPECT_EQ(dialog.FileName, folder.path().string() + "/a.bin");
            }
        }
        // The handler and the names go back before the ASSERT below, which leaves the test at once
        // on failure and would otherwise pass both on to later tests.
        qInstallMessageHandler(was);
        ExpectDialogInternals(TDialogInternalNames{});
        // Qt may warn of other things meanwhile; only the text with the "gone" prefix from Lacking
        // counts.
        const QStringList ours = warnings.filter(QStringLiteral("file dialog has no gone"));
        ASSERT_EQ(ours.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
