// Korvel's entry function as the program runs it, each case in a process of
// its own; what happened in the loop is written to standard error.

#include "platform/vcl/application.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/native.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/winmain.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

// Runs WinMain with `During` called in the message loop, reports what the
// message boxes said, and ends the process with WinMain's status.
[[noreturn]] void RunKorvel(const std::function<void(vcl_testing::ModalDriver&)>& During) {
    vcl_testing::ModalDriver driver;
    QTimer::singleShot(0, [&] {
        std::fprintf(stderr, "shown=%d\n", NativeWindow(*Form1)->isVisible() ? 1 : 0);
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
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver&) { NativeWindow(*Form1)->close(); }),
                testing::ExitedWithCode(0), "shown=1");
}

TEST(KorvelStart, AnExceptionInAClickIsShownAndTheWindowGoesOn) {
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver& driver) {
                    driver.Dismiss();
                    Form1->btnAPI->OnClick = [](TObject*) { throw Exception("Disk read error"); };
                    NativeButton(*Form1->btnAPI)->click();
                    Form1->btnAPI->OnClick = [](TObject*) { std::fprintf(stderr, "again\n"); };
                    NativeButton(*Form1->btnAPI)->click();
                    Form1->Close();
                }),
                testing::ExitedWithCode(0), "shown=1.*again.*message box=\\[Disk read error\\]");
}

TEST(KorvelStart, AnotherKindEscapingTheLoopIsShownEmptyAndEndsWithStatusOne) {
    EXPECT_EXIT(RunKorvel([](vcl_testing::ModalDriver& driver) {
                    driver.Dismiss();
                    Form1->btnAPI->OnClick = [](TObject*) { throw std::runtime_error("lost"); };
                    NativeButton(*Form1->btnAPI)->click();
                    std::fprintf(stderr, "after the click\n");
                }),
                testing::ExitedWithCode(1), "shown=1.*after the click.*message box=\\[\\]");
}

} // namespace
