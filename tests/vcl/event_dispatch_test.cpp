// SPDX-License-Identifier: MIT
// No handler starts while what an exception raised is shown, however the
// exception came to be shown, nor while a handler that showed one still runs.

#include "platform/vcl/button.h"
#include "platform/vcl/event_dispatch.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/form.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

TEST(EventDispatch, NoHandlerStartsWhileAnExceptionIsShownOrItsHandlerRuns) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    const auto press = [&] { QtButtonOf(*button)->click(); };

    // While the display is up: a press, then the display is dismissed.
    int pressesWhileShown = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            ++pressesWhileShown;
            press();
            box->done(QMessageBox::Ok);
        }
    });
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"an exception that no handler raised",
         [] { HandleEventException(std::make_exception_ptr(Exception("beside"))); }},
        // The handler shows its own, then is pressed again before it ends.
        {"a handler that shows one and goes on",
         [&] {
             CallEventHandler([&] {
                 HandleEventException(std::make_exception_ptr(Exception("inside")));
                 press();
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        pressesWhileShown = 0;
        poll.start();
        c.run();
        poll.stop();
        EXPECT_EQ(pressesWhileShown, 1);
        EXPECT_EQ(clicks, 0);
        // Afterwards a press is handled.
        press();
        EXPECT_EQ(clicks, 1);
    }
}

} // namespace
