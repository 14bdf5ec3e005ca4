// SPDX-License-Identifier: MIT
#pragma once

// The widget behind a control: what TControl holds without naming it, so
// that the layer's public headers need no Qt.

#include "platform/vcl/control.h"

#include <QPointer>
#include <QWidget>

#include <memory>

struct TControl::TWidget {
    // Null once Qt has freed the widget with its parent.
    QPointer<QWidget> widget;
};

inline std::unique_ptr<TControl::TWidget> HoldWidget(QWidget* Widget) {
    return std::make_unique<TControl::TWidget>(TControl::TWidget{Widget});
}

// The window that a new control's widget is made in: its owner's where that
// is a form, the parent that it nearly always gets, so that it need not be
// made a window of its own and then moved; else none.
QWidget* OwnerWindow(TComponent* AOwner);

inline QWidget* WidgetOf(const TControl& Control) {
    return Control.Widget().widget.data();
}
