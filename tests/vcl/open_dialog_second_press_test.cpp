// SPDX-License-Identifier: MIT
// A press of the button whose click shows the open dialog, made while that
// dialog is open by a way that the dialog's modality does not hold back (a
// screen reader's "Press" over the accessibility interface, a programmatic
// click), is ignored: the handler is not entered again, and the open dialog
// keeps its folder and name.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/dialog_internals.h"
#include "platform/vcl/qt/widget.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

void PressByAccessibility(QPushButton& Button) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&Button);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST(OpenDialogSecondPress, IsIgnoredWhileTheDialogIsOpen) {
    const struct {
        const char* way;
        std::function<void(QPushButton&)> press;
    } ways[] = {
        {"accessibility action Press", PressByAccessibility},
        {"programmatic click", [](QPushButton& Button) { Button.click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const ScratchFolder folder;
        auto form = std::make_unique<TForm>(nullptr);
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        auto* dialog = new TOpenDialog(form.get());
        dialog->InitialDir = folder.path().string();
        dialog->FileName = "mbr.bin";
        int entered = 0;
        int shown = 0;
        button->OnClick = [&](TObject*) {
            ++entered;
            if (dialog->Execute()) {
                ++shown;
            }
        };
        ASSERT_TRUE(vcl_testing::ShowActive(*form));
        // Another window is the active one when the button is pressed (the
        // press comes from an accessibility tool, say).
        auto other = std::make_unique<TForm>(nullptr);
        ASSERT_TRUE(vcl_testing::ShowActive(*other));

        // Once the dialog is up: the press, then a look after the press has
        // had time to land (an animated click lands after 100 ms), then the
        // dialog is closed. Bounded, whatever happens.
        QPointer<QFileDialog> first;
        QString folderThen;
        QString nameThen;
        QString folderAfter;
        QString nameAfter;
        bool stillOpen = false;
        QWidget* parentThen = nullptr;
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        qint64 pressedAt = 0;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            auto* modal = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (now - start > 5000) {
                if (modal != nullptr) {
                    modal->reject();
                }
                return;
            }
            if (modal == nullptr || !modal->isVisible()) {
                return;
            }
            const TDialogParts parts = DialogParts(*modal);
            if (first == nullptr) {
                first = modal;
                parentThen = modal->parentWidget();
                folderThen = modal->directory().absolutePath();
                nameThen = parts ? parts.nameBox->text() : QString();
                pressedAt = now;
                way.press(*QtButtonOf(*button));
            } else if (now - pressedAt > 400) {
                stillOpen = modal == first;
                folderAfter = modal->directory().absolutePath();
                nameAfter = parts ? parts.nameBox->text() : QString();
                modal->reject();
            }
        });
        poll.start();
        QtButtonOf(*button)->click();
        poll.stop();

        EXPECT_EQ(entered, 1);
        EXPECT_EQ(shown, 0);
        // Shown over its form, whatever window is active.
        EXPECT_EQ(parentThen, WidgetOf(*form));
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(folderAfter, folderThen);
        EXPECT_EQ(nameAfter, nameThen);
        EXPECT_EQ(nameThen, QStringLiteral("mbr.bin"));
        // Once the first run has ended, a press starts the command again.
        QTimer::singleShot(50, [] {
            if (auto* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        QtButtonOf(*button)->click();
        EXPECT_EQ(entered, 2);
    }
}

// Called again while it is open, by a way that no handler goes through (a
// timer's slot, say), Execute gives false at once and the open dialog stays
// as it is.
TEST(OpenDialogSecondPress, ASecondExecuteWhileOpenGivesFalseAtOnce) {
    const ScratchFolder folder;
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = folder.path().string();
    dialog.FileName = "mbr.bin";
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    int calls = 0;
    bool again = true;
    bool openAfter = false;
    QString nameAfter;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (calls == 0 && QDateTime::currentMSecsSinceEpoch() - start < 5000) {
            ++calls;
            again = dialog.Execute();
            openAfter = modal->isVisible() && QApplication::activeModalWidget() == modal;
            const TDialogParts parts = DialogParts(*modal);
            nameAfter = parts ? parts.nameBox->text() : QString();
        }
        modal->reject();
    });
    poll.start();
    EXPECT_FALSE(dialog.Execute());
    poll.stop();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(again);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(nameAfter.toStdString(), "mbr.bin");
    EXPECT_EQ(dialog.FileName, "mbr.bin");
}

} // namespace
