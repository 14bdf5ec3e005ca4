#include "platform/vcl/button.h"

#include "platform/vcl/event_dispatch.h"
#include "platform/vcl/qt_convert.h"

#include <QPalette>
#include <QPushButton>

TButton::TButton(TComponent* AOwner)
    : TControl(AOwner, new QPushButton(OwnerWindow(AOwner)), QPalette::Button, clBtnFace) {
    QObject::connect(static_cast<QPushButton*>(Handle()), &QPushButton::clicked,
                     [this] { CallEventHandler([this] { Click(); }); });
}

std::string TButton::Caption() const {
    return FromQString(static_cast<QPushButton*>(Handle())->text());
}

void TButton::SetCaption(const std::string& Caption) {
    static_cast<QPushButton*>(Handle())->setText(ToQString(Caption));
}

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}
