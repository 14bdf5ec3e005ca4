// SPDX-License-Identifier: MIT
#include "platform/vcl/button.h"

#include "platform/vcl/event_dispatch.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/push_button.h"
#include "platform/vcl/qt/widget.h"

TButton::TButton(TComponent* AOwner)
    : TControl(AOwner, HoldWidget(new PushButton(WidgetOf(TWinControl::OwnerWidget(AOwner))))) {
    // Qt's click, through the dispatch (event_dispatch.cpp), to Click and the
    // handler that OnClick holds (published.h): the handler that the form
    // bound.
    QObject::connect(static_cast<QPushButton*>(WidgetOf(Widget())), &QPushButton::clicked,
                     [this] { CallEventHandler([this] { Click(); }); });
}

std::string TButton::Caption() const {
    return FromQString(static_cast<QPushButton*>(WidgetOf(Widget()))->text());
}

void TButton::SetCaption(const std::string& Caption) {
    static_cast<QPushButton*>(WidgetOf(Widget()))->setText(ToQString(Caption));
}

void TButton::Click() {
    // Tested at each click, since calling an empty std::function throws.
    if (OnClick) {
        OnClick(this);
    }
}
