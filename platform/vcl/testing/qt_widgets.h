// SPDX-License-Identifier: MIT
#pragma once

// The Qt widgets behind the layer's controls, for tests that read back what
// the screen shows. Programs on the layer do not use it.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/qt/widget.h"
#include "platform/vcl/string_grid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

inline QWidget* QtWindowOf(const TForm& Form) {
    return WidgetOf(Form.Widget());
}

inline QPlainTextEdit* QtEditOf(const TMemo& Memo) {
    return static_cast<QPlainTextEdit*>(WidgetOf(Memo.Widget()));
}

inline QTableWidget* QtTableOf(const TStringGrid& Grid) {
    return static_cast<QTableWidget*>(WidgetOf(Grid.Widget()));
}

inline QPushButton* QtButtonOf(const TButton& Button) {
    return static_cast<QPushButton*>(WidgetOf(Button.Widget()));
}
