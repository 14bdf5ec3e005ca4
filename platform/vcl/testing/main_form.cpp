// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/main_form.h"

#include "platform/vcl/application.h"

#include <QCoreApplication>
#include <QTimer>

namespace vcl_testing {

namespace {

constexpr int HangGuardMs = 60 * 1000;

} // namespace

bool RunEndsWhenClosed(TForm& Form) {
    bool closed = false;
    bool guarded = false;
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&] {
        closed = true;
        Form.Close();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guarded = true;
        QCoreApplication::exit(1);
    });
    close.start(0);
    guard.start(HangGuardMs);
    Application->Run();
    return closed && !guarded;
}

bool RunReturnsAtOnce() {
    bool ran = false;
    QTimer loop;
    loop.setSingleShot(true);
    QObject::connect(&loop, &QTimer::timeout, [&] {
        ran = true;
        QCoreApplication::exit(0);
    });
    loop.start(0);
    Application->Run();
    return !ran;
}

} // namespace vcl_testing
