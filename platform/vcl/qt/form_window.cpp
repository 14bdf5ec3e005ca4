// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/form_window.h"

#include <QCloseEvent>
#include <QShowEvent>

// Passes the window's resize, move, show and close events on to callbacks that the form sets. Each
// handler tests its callback before the call, so unset ones are skipped, and Detach silences the
// window by clearing all three.
FormWindow::FormWindow() : QWidget(nullptr, Qt::Window) {}

void FormWindow::Detach() {
    OnClientResized = nullptr;
    OnMovedOrResized = nullptr;
    OnClosed = nullptr;
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    // Qt's own handling runs first, so the callbacks find it done.
    QWidget::resizeEvent(event);
    if (OnClientResized) {
        OnClientResized();
    }
    if (OnMovedOrResized) {
        OnMovedOrResized();
    }
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (OnMovedOrResized) {
        OnMovedOrResized();
    }
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (OnMovedOrResized) {
        OnMovedOrResized();
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form binds no close handler: a close is never refused.
    event->accept();
    if (OnClosed) {
        OnClosed();
    }
}
