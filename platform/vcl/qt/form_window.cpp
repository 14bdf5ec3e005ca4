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
    OnShownOrMoved = nullptr;
    OnClosed = nullptr;
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (OnClientResized) {
        OnClientResized();
    }
}

// A window manager's frame comes with the move that puts the client inside
// it; a window system that draws no frame of its own (offscreen, Wayland's
// decorations by Qt) has it at the show.
void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (OnShownOrMoved) {
        OnShownOrMoved();
    }
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (OnShownOrMoved) {
        OnShownOrMoved();
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form binds no close handler: a close is never refused.
    event->accept();
    if (OnClosed) {
        OnClosed();
    }
}
