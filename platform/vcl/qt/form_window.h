// SPDX-License-Identifier: MIT
#pragma once

// The top-level widget of a form: its client area holds the form's controls.
// It tells the form when it is shown, when its size or frame changes and
// when it is closed, until the form lets go of it.

#include <QWidget>

#include <functional>

class FormWindow : public QWidget {
  public:
    FormWindow();

    // The form is going: it is told nothing more, though the window lives
    // on until the form's last part frees it.
    void Detach();

    std::function<void()> OnClientResized;
    // Where a frame that the window system added first shows.
    std::function<void()> OnShownOrMoved;
    std::function<void()> OnClosed;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
