// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/main_form.h"

#include "platform/vcl/application.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace vcl_testing {

namespace {

constexpr int HangGuardMs = 60 * 1000;

// Calls `Then` once, `Ms` after the loop has run; not at all once the timer
// has gone, fired or not.
std::unique_ptr<QTimer> After(int Ms, const std::function<void()>& Then) {
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, Then);
    timer->start(Ms);
    return timer;
}

} // namespace

bool RunEndsWhenClosed(TForm& Form) {
    bool closed = false;
    bool guarded = false;
    const auto close = After(0, [&] {
        closed = true;
        Form.Close();
    });
    const auto guard = After(HangGuardMs, [&] {
        guarded = true;
        QCoreApplication::exit(1);
    });
    Application->Run();
    return closed && !guarded;
}

bool RunReturnsAtOnce() {
    bool ran = false;
    const auto loop = After(0, [&] {
        ran = true;
        QCoreApplication::exit(0);
    });
    Application->Run();
    return !ran;
}

} // namespace vcl_testing
