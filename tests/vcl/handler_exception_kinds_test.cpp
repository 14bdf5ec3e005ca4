// SPDX-License-Identifier: MIT
// Whatever kind of exception a click handler raises, the message loop shows
// it in the application's error display, with the text that the kind
// carries, under the program's name, and the next click is handled.

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/out_of_memory.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The title of the error display: the program's file name, as the desktop
// knows the program.
std::string ProgramName() {
    return std::filesystem::read_symlink("/proc/self/exe").stem().string();
}

TEST(ClickHandler, EveryKindOfExceptionIsShownWithItsTextAndTheNextClickIsHandled) {
    const struct {
        const char* kind;
        std::function<void()> raise;
        std::string shown;
    } cases[] = {
        {"Exception", [] { throw Exception("Disk read error"); }, "Disk read error"},
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"a kind derived from std::bad_alloc", [] { throw std::bad_array_new_length(); },
         "Out of memory"},
        {"EOutOfMemory", [] { throw EOutOfMemory(); }, "Out of memory"},
        {"std::runtime_error", [] { throw std::runtime_error("lost"); }, "lost"},
        {"std::logic_error", [] { throw std::invalid_argument("bad value"); }, "bad value"},
        {"an int", [] { throw 42; }, ""},
        {"a std::string", [] { throw std::string("not shown"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto form = std::make_unique<TForm>(nullptr);
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        std::vector<TObject*> senders;
        button->OnClick = [&](TObject* Sender) {
            senders.push_back(Sender);
            if (senders.size() == 1) {
                c.raise();
            }
        };

        vcl_testing::ModalDriver driver;
        driver.Dismiss();
        QtButtonOf(*button)->click();
        EXPECT_FALSE(driver.timedOut());
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].kind, "message box");
        EXPECT_EQ(driver.seen()[0].text, c.shown);
        EXPECT_EQ(driver.seen()[0].caption, ProgramName());

        // The second click raises nothing, so no message box may open.
        vcl_testing::ModalDriver watch;
        watch.Dismiss();
        QtButtonOf(*button)->click();
        EXPECT_TRUE(watch.seen().empty());
        EXPECT_EQ(senders, (std::vector<TObject*>{button, button}));
    }
}

// The error display is the system's error box: its error icon, the message,
// and one button, OK.
TEST(ErrorDisplay, IsAnErrorBoxWithOnlyOK) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QMessageBox::StandardButtons buttons;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            text = box->text();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    poll.start(10);
    // Bounded: the box goes after 3 s whatever it is.
    QTimer::singleShot(3000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    Exception error("Disk read error");
    Application->ShowException(&error);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(text, QStringLiteral("Disk read error"));
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

} // namespace
