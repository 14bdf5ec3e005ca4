// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/dialog_steps.h"

#include "platform/vcl/testing/open_dialog_parts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstddef>

namespace vcl_testing {

// Runs the steps from a timer that fires inside the modal loop of Execute, which blocks until the
// dialog closes. A tick tries the current step at most once and moves on when it returns true. One
// deadline, set before the dialog opens, covers the whole run.
bool StepThrough(TOpenDialog& Dialog, std::vector<DialogStep> Steps, bool* TimedOut,
                 int HangGuardMs) {
    bool late = false;
    std::size_t next = 0;
    const QDeadlineTimer until(HangGuardMs);
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = dynamic_cast<OpenDialogWindow*>(QApplication::activeModalWidget());
        if (until.hasExpired()) {
            if (!late) {
                qWarning(
                    "StepThrough: step %d of %d not done within %d s (%s)",
                    static_cast<int>(next) + 1, static_cast<int>(Steps.size()), HangGuardMs / 1000,
                    shown == nullptr ? "no dialog active"
                                     : qPrintable(QStringLiteral("the dialog in \"%1\" says \"%2\"")
                                                      .arg(QString::fromStdString(FolderOf(*shown)),
                                                           StatusOf(*shown))));
            }
            // Keeps the warning to one, while later ticks go on rejecting whichever open dialog is
            // still active.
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
    // Must come before Execute, which returns only once the dialog has closed.
    poll.start();
    const bool chosen = Dialog.Execute();
    if (TimedOut != nullptr) {
        *TimedOut = late;
    }
    return chosen;
}

} // namespace vcl_testing
