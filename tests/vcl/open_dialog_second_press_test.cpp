// SPDX-License-Identifier: MIT
// A press of the button whose click shows the open dialog, made while that
// dialog is open by a way that the dialog's modality does not hold back (a
// screen reader's "Press" over the accessibility interface, a programmatic
// click), is ignored: the handler is not entered again, and the open dialog
// keeps its folder and name.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/qt/widget.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/hang_guard.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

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

        // Once the dialog is up: the press; once it has landed (the button
        // has given its click, which an animated press does late), a look,
        // then the dialog is closed. Bounded, whatever happens.
        int clicks = 0;
        const QMetaObject::Connection counting =
            QObject::connect(QtButtonOf(*button), &QPushButton::clicked, [&] { ++clicks; });
        QPointer<OpenDialogWindow> first;
        std::string folderThen;
        QString nameThen;
        std::string folderAfter;
        QString nameAfter;
        bool stillOpen = false;
        QWidget* parentThen = nullptr;
        const QDeadlineTimer guard(HangGuard);
        bool late = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* modal = dynamic_cast<OpenDialogWindow*>(QApplication::activeModalWidget());
            if (guard.hasExpired()) {
                if (!late) {
                    ADD_FAILURE() << "no dialog, or no second press, within " << HangGuard.count()
                                  << " s";
                    late = true;
                }
                if (modal != nullptr) {
                    modal->reject();
                }
                return;
            }
            if (modal == nullptr || !modal->isVisible()) {
                return;
            }
            if (first == nullptr) {
                first = modal;
                parentThen = modal->parentWidget();
                folderThen = FolderOf(*modal);
                nameThen = NameBoxOf(*modal)->text();
                way.press(*QtButtonOf(*button));
            } else if (clicks > 0) {
                stillOpen = modal == first;
                folderAfter = FolderOf(*modal);
                nameAfter = NameBoxOf(*modal)->text();
                modal->reject();
            }
        });
        poll.start();
        QtButtonOf(*button)->click();
        poll.stop();
        QObject::disconnect(counting);

        EXPECT_EQ(entered, 1);
        EXPECT_EQ(shown, 0);
        // Shown over its form, whatever window is active.
        EXPECT_EQ(parentThen, WidgetOf(form->Widget()));
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(folderAfter, folderThen);
        EXPECT_EQ(nameAfter, nameThen);
        EXPECT_EQ(nameThen, QStringLiteral("mbr.bin"));
        // Once the first run has ended, a press starts the command again.
        QTimer closing;
        closing.setInterval(10);
        QObject::connect(&closing, &QTimer::timeout, [] {
            if (auto* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        closing.start();
        QtButtonOf(*button)->click();
        closing.stop();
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
    const QDeadlineTimer guard(HangGuard);
    int calls = 0;
    bool again = true;
    bool openAfter = false;
    QString nameAfter;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = dynamic_cast<OpenDialogWindow*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (calls == 0 && !guard.hasExpired()) {
            ++calls;
            again = dialog.Execute();
            openAfter = modal->isVisible() && QApplication::activeModalWidget() == modal;
            nameAfter = NameBoxOf(*modal)->text();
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
