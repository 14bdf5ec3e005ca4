// SPDX-License-Identifier: MIT
#pragma once

// The widget behind a control: what TControl holds without naming it, so
// that the layer's public headers need no Qt.

#include <QPointer>
#include <QWidget>

#include <memory>

struct THeldWidget {
    // Null once Qt has freed the widget with its parent.
    QPointer<QWidget> widget;
};

inline std::unique_ptr<THeldWidget> HoldWidget(QWidget* Widget) {
    return std::make_unique<THeldWidget>(THeldWidget{Widget});
}

// The widget that a control holds (Widget()), or none.
inline QWidget* WidgetOf(const THeldWidget& Held) {
    return Held.widget.data();
}
inline QWidget* WidgetOf(const THeldWidget* Held) {
    return Held != nullptr ? WidgetOf(*Held) : nullptr;
}
