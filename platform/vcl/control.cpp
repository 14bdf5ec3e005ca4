// SPDX-License-Identifier: MIT
#include "platform/vcl/control.h"

#include "platform/vcl/qt/widget.h"

#include <QWidget>

#include <algorithm>
#include <climits>

TControl::TControl(TComponent* AOwner, std::unique_ptr<THeldWidget> Widget)
    : TComponent(AOwner), widget_(std::move(Widget)) {
    QWidget* widget = widget_->widget.data();
    if (widget->parentWidget() != nullptr) {
        // Made in its owner's window, it shows there only once that is its
        // parent, and it has the size of a widget made on its own.
        widget->hide();
        widget->resize(640, 480);
    }
}

TControl::~TControl() {
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    delete widget_->widget.data();
}

int TControl::Left() const {
    return WidgetOf(Widget())->x();
}

int TControl::Top() const {
    return WidgetOf(Widget())->y();
}

int TControl::Width() const {
    return WidgetOf(Widget())->width();
}

int TControl::Height() const {
    return WidgetOf(Widget())->height();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    WidgetOf(Widget())->setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
    if (!anchoring_) {
        RememberAnchors();
    }
}

void TControl::SetAnchors(TAnchors Anchors) {
    anchors_ = Anchors;
    RememberAnchors();
}

void TControl::RememberAnchors() {
    if (parent_ == nullptr) {
        return;
    }
    const auto [width, height] = parent_->AnchorBase();
    anchorLeft_ = Left();
    anchorTop_ = Top();
    anchorWidth_ = Width();
    anchorHeight_ = Height();
    // In a parent 300 wide, a control at 20 with width 100 has a right gap of 180.
    anchorRight_ = width - (anchorLeft_ + anchorWidth_);
    anchorBottom_ = height - (anchorTop_ + anchorHeight_);
    anchorParentWidth_ = width;
    anchorParentHeight_ = height;
}

namespace {

// One axis: the start and length of a control whose parent has `size`.
std::pair<int, int> Anchored(bool start, bool end, int origin, int length, int farGap, int size,
                             int designSize) {
    // Both edges stretch the control: origin 20 and gap 180 in a size of 400 give a length of 200.
    // The length may come out negative; SetBounds raises it to 0.
    if (start && end) {
        return {origin, size - origin - farGap};
    }
    // Only the far edge moves the control: 400 - 180 - 100 puts it at 120.
    if (end) {
        return {size - farGap - length, length};
    }
    if (start) {
        return {origin, length};
    }
    // Neither edge: the control keeps its centre's share of the parent.
    return {origin + (size - designSize) / 2, length};
}

} // namespace

void TControl::AnchorTo(int ParentWidth, int ParentHeight) {
    const auto [left, width] =
        Anchored((anchors_ & akLeft) != 0, (anchors_ & akRight) != 0, anchorLeft_, anchorWidth_,
                 anchorRight_, ParentWidth, anchorParentWidth_);
    const auto [top, height] =
        Anchored((anchors_ & akTop) != 0, (anchors_ & akBottom) != 0, anchorTop_, anchorHeight_,
                 anchorBottom_, ParentHeight, anchorParentHeight_);
    anchoring_ = true;
    SetBounds(left, top, width, height);
    anchoring_ = false;
}

void TControl::SetTabOrder(int TabOrder) {
    tabOrder_ = TabOrder;
    if (parent_ != nullptr) {
        parent_->UpdateTabOrder();
    }
}

void TControl::SetParent(TWinControl* Parent) {
    if (Parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = Parent;
    QWidget* widget = WidgetOf(Widget());
    if (widget == nullptr) {
        return;
    }
    if (parent_ == nullptr) {
        widget->setParent(nullptr);
        return;
    }
    if (widget->parentWidget() != WidgetOf(parent_->Widget())) {
        const QRect bounds = widget->geometry();
        widget->setParent(WidgetOf(parent_->Widget()));
        widget->setGeometry(bounds);
    }
    parent_->InsertControl(this);
    RememberAnchors();
    widget->show();
}

TWinControl::~TWinControl() {
    // Controls of others: Qt frees their widgets with this window.
    for (auto* control : controls_) {
        control->parent_ = nullptr;
    }
}

THeldWidget* TWinControl::OwnerWidget(TComponent* AOwner) {
    auto* owner = dynamic_cast<TWinControl*>(AOwner);
    return owner != nullptr ? &owner->Widget() : nullptr;
}

int TWinControl::ClientWidth() const {
    return WidgetOf(Widget())->width();
}

int TWinControl::ClientHeight() const {
    return WidgetOf(Widget())->height();
}

void TWinControl::Loading() {
    loading_ = true;
}

void TWinControl::Loaded() {
    loading_ = false;
    ClientResized();
    UpdateTabOrder();
}

std::pair<int, int> TWinControl::AnchorBase() const {
    return {ClientWidth(), ClientHeight()};
}

void TWinControl::ClientResized() {
    if (loading_) {
        return;
    }
    for (auto* control : controls_) {
        control->AnchorTo(ClientWidth(), ClientHeight());
    }
}

void TWinControl::InsertControl(TControl* Control) {
    controls_.push_back(Control);
    UpdateTabOrder();
}

void TWinControl::RemoveControl(TControl* Control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), Control), controls_.end());
}

void TWinControl::UpdateTabOrder() {
    if (loading_) {
        return;
    }
    // Controls without a place come after the others, in creation order.
    std::vector<TControl*> order = controls_;
    std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
        const int first = a->TabOrder() < 0 ? INT_MAX : a->TabOrder();
        const int second = b->TabOrder() < 0 ? INT_MAX : b->TabOrder();
        return first < second;
    });
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(order[i - 1]->Widget()), WidgetOf(order[i]->Widget()));
    }
}
