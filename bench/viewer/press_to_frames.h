// SPDX-License-Identifier: MIT
#pragma once

// The dialog benchmarks' measure of a showing: a button whose click shows a
// modal dialog is pressed; each of the frames asked for is timed from the
// press, and the window thread's longest gap between handling its events
// is kept meanwhile. The dialog is closed once the last frame asked for is
// drawn.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

struct Showing {
    std::vector<double> toFrameMs; // from the press to each frame asked for; -1 where none
    double longestGapMs = 0;
};

// Presses `Button`; the frame `i` is the first drawn after which
// `Frames[i]` holds of the dialog, each taken after the one before it.
inline Showing PressToFrames(QPushButton& Button,
                             const std::vector<std::function<bool(QWidget&)>>& Frames) {
    Showing showing;
    showing.toFrameMs.assign(Frames.size(), -1);
    QElapsedTimer since;
    qint64 lastBeat = 0;
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = since.elapsed();
        showing.longestGapMs =
            std::max<double>(showing.longestGapMs, static_cast<double>(now - lastBeat));
        lastBeat = now;
    });
    // A frame is drawn once a paint of the dialog has run to its end, which
    // a call posted from it sees.
    struct Watch : QObject {
        std::function<void(QWidget*)> painted;
        bool eventFilter(QObject* Target, QEvent* Event) override {
            if (Event->type() == QEvent::Paint && Target->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(Target);
                if (widget->isWindow() && widget == QApplication::activeModalWidget()) {
                    painted(widget);
                }
            }
            return false;
        }
    } watch;
    std::size_t next = 0;
    watch.painted = [&](QWidget* Dialog) {
        QTimer::singleShot(0, Dialog, [&, Dialog] {
            while (next < Frames.size() && Frames[next](*Dialog)) {
                showing.toFrameMs[next++] = static_cast<double>(since.nsecsElapsed()) / 1e6;
                if (next == Frames.size()) {
                    QMetaObject::invokeMethod(Dialog, "reject", Qt::QueuedConnection);
                }
            }
        });
    };
    qApp->installEventFilter(&watch);
    // Repaints until it is ready, as a listing that comes in repaints.
    QTimer nudge;
    nudge.setInterval(5);
    QObject::connect(&nudge, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->update();
        }
    });
    since.start();
    beat.start();
    nudge.start();
    Button.click();
    qApp->removeEventFilter(&watch);
    return showing;
}
