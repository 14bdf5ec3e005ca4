// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/dialog_steps.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include <cstddef>

namespace vcl_testing {

bool StepThrough(TOpenDialog& Dialog, std::vector<DialogStep> Steps, bool* TimedOut,
                 int TimeoutMs) {
    bool late = false;
    std::size_t next = 0;
    const qint64 until = QDateTime::currentMSecsSinceEpoch() + TimeoutMs;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = dynamic_cast<OpenDialogWindow*>(QApplication::activeModalWidget());
        if (QDateTime::currentMSecsSinceEpoch() > until) {
            late = true;
            if (shown != nullptr) {
                shown->reject();
            }
            return;
        }
        // Keys sent before the dialog is active are lost.
        if (shown != nullptr && shown->isActiveWindow() && next < Steps.size() &&
            Steps[next](*shown)) {
            ++next;
        }
    });
    poll.start();
    const bool chosen = Dialog.Execute();
    if (TimedOut != nullptr) {
        *TimedOut = late;
    }
    return chosen;
}

} // namespace vcl_testing
