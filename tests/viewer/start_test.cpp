// SPDX-License-Identifier: MIT
// Korvel's entry function as the program runs it, each case in a process of
// its own; what happened in the loop is written to standard error.

#include "platform/vcl/application.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/winmain.h"
#include "tests/support/scratch_folder.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Runs WinMain with `During` called in the message loop, reports what the
// message boxes said, and ends the process with WinMain's status.
[[noreturn]] void RunKorvel(const std::function<void(vcl_testing::ModalDriver&)>& During) {
    vcl_testing::ModalDriver driver;
    QTimer::singleShot(0, [&] {
        std::fprintf(stderr, "shown=%d\n", QtWindowOf(*Form1)->isVisible() ? 1 : 0);
        During(driver);
    });
    const int status = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    for (const auto& seen : driver.seen()) {
        std::fprintf(stderr, "%s=[%s]\n", seen.kind.c_str(), seen.text.c_str());
    }
    Application->Done();
    std::exit(status);
}

TEST(KorvelStart, ClosingTheWindowEndsWithStatusZero) {
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver&) { QtWindowOf(*Form1)->close(); }),
                testing::ExitedWithCode(0), "shown=1");
}

TEST(KorvelStart, AnExceptionInAClickIsShownAndTheWindowGoesOn) {
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver& driver) {
                    driver.Dismiss();
                    Form1->btnAPI->OnClick = [](TObject*) { throw Exception("Disk read error"); };
                    QtButtonOf(*Form1->btnAPI)->click();
                    Form1->btnAPI->OnClick = [](TObject*) { std::fprintf(stderr, "again\n"); };
                    QtButtonOf(*Form1->btnAPI)->click();
                    Form1->Close();
                }),
                testing::ExitedWithCode(0), "shown=1.*again.*message box=\\[Disk read error\\]");
}

TEST(KorvelStart, EveryKindRaisedInAClickIsShownAndTheLoopGoesOnToARead) {
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver& driver) {
                    const std::function<void()> raise[] = {
                        [] { throw Exception("Disk read error"); },
                        [] { throw std::bad_alloc(); },
                        [] { throw std::runtime_error("lost"); },
                        [] { throw 42; },
                    };
                    const TNotifyEvent read = Form1->btnAPI->OnClick;
                    for (const auto& r : raise) {
                        driver.Dismiss();
                        Form1->btnAPI->OnClick = [&r](TObject*) { r(); };
                        QtButtonOf(*Form1->btnAPI)->click();
                    }
                    // The read command itself, on a zero image.
                    Form1->btnAPI->OnClick = read;
                    ScratchFolder folder;
                    driver.ChooseFile(folder.write("zero.bin", std::vector<std::uint8_t>(512)));
                    QtButtonOf(*Form1->btnAPI)->click();
                    std::fprintf(stderr, "lines=%d first=[%s] row1=[%s]\n",
                                 vcl_testing::MemoLineCount(*Form1->Memo1),
                                 vcl_testing::MemoLine(*Form1->Memo1, 0).c_str(),
                                 Form1->StringGrid1->Cell(11, 1).c_str());
                    Form1->Close();
                }),
                testing::ExitedWithCode(0),
                "shown=1.*"
                "lines=3 first=\\[Continut Loader - caractere\\] row1=\\[Not Used {15}\\].*"
                "message box=\\[Disk read error\\]\n"
                "message box=\\[Out of memory\\]\n"
                "message box=\\[lost\\]\n"
                "message box=\\[\\]\n"
                "file dialog=");
}

// An event that Qt delivers without a handler of the form's, here a timer's,
// raises: the message loop shows it and goes on.
TEST(KorvelStart, AnExceptionRaisedOutsideAnyHandlerIsShownAndTheWindowGoesOn) {
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver& driver) {
                    driver.Dismiss();
                    QTimer::singleShot(0, [] { throw std::runtime_error("lost"); });
                    // Once the message box has gone, or after 3 s without it.
                    auto* closer = new QTimer(QtWindowOf(*Form1));
                    QObject::connect(closer, &QTimer::timeout, [&driver, ticks = 0]() mutable {
                        const bool shown =
                            driver.done() && QApplication::activeModalWidget() == nullptr;
                        if (shown || ++ticks == 300) {
                            std::fprintf(stderr, "%s\n", shown ? "again" : "no message box");
                            Form1->Close();
                        }
                    });
                    closer->start(10);
                }),
                testing::ExitedWithCode(0), "shown=1.*again.*message box=\\[lost\\]");
}

// What escapes the loop, as when showing what a handler raised fails in
// turn: shown once more, an Exception with its message, any other kind with
// an empty one, and the program ends with status 1, whether it escaped
// before the window was shown or while the loop ran.
TEST(KorvelStart, AnExceptionThatEscapesTheLoopIsShownAndEndsWithStatusOne) {
    const struct {
        const char* name;
        bool beforeTheLoop;
        std::exception_ptr escaped;
        const char* shown; // what standard error tells, as a pattern
    } cases[] = {
        {"another kind, before the loop", true, std::make_exception_ptr(std::runtime_error("lost")),
         "shown=0.*message box=\\[\\]"},
        {"an Exception, before the loop", true,
         std::make_exception_ptr(Exception("Disk read error")),
         "shown=0.*message box=\\[Disk read error\\]"},
        {"another kind, in the loop", false, std::make_exception_ptr(std::runtime_error("lost")),
         "shown=1.*message box=\\[\\]"},
        {"an Exception, in the loop", false, std::make_exception_ptr(Exception("Disk read error")),
         "shown=1.*message box=\\[Disk read error\\]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                if (c.beforeTheLoop) {
                    Application->EscapeLoop(c.escaped);
                }
                RunKorvel([&](vcl_testing::ModalDriver& driver) {
                    driver.Dismiss();
                    if (!c.beforeTheLoop) {
                        Application->EscapeLoop(c.escaped);
                    }
                });
            },
            testing::ExitedWithCode(1), c.shown);
    }
}

} // namespace
