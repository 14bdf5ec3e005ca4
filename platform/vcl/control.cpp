// SPDX-License-Identifier: MIT
#include "platform/vcl/control.h"

#include "platform/vcl/form.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/widget.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

// Keeps a control's bounds, anchors, font, colour and reading direction in step with the Qt widget
// that shows it. SetParent is where most of it meets: it joins the form, takes over the font and
// direction that the control follows, measures the anchors and only then shows the widget. Font,
// colour and direction are stored first and applied afterwards, so a later change of parent can
// apply them again. Two flags, applyingParentFont_ and anchoring_, mark changes that come from the
// form, so that they are not taken for the program's own.
TControl::TControl(TComponent* AOwner, std::unique_ptr<TNative> Native, TColor DefaultColor)
    : TComponent(AOwner), native_(std::move(Native)), color_(DefaultColor) {
    QWidget* widget = native_->widget.data();
    if (widget->parentWidget() != nullptr) {
        // Made in its owner's window, it shows there only once that is its
        // parent, and it has the size of a widget made on its own.
        widget->hide();
        widget->resize(640, 480);
    }
    font_.OnChange = [this] {
        // The setters called by ParentFontChanged arrive here too; without the flag, the first of
        // them would end the following.
        if (!applyingParentFont_) {
            parentFont_ = false;
        }
        ApplyFont();
        FontChanged();
    };
}

TControl::~TControl() {
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    // The pointer is null where Qt has already freed the widget with a window; deleting null does
    // nothing.
    delete native_->widget.data();
}

// An owner that is null or no form gives null, so the widget starts without a parent.
QWidget* OwnerWindow(TComponent* AOwner) {
    const auto* form = dynamic_cast<TForm*>(AOwner);
    return form != nullptr ? WidgetOf(*form) : nullptr;
}

int TControl::Left() const {
    return WidgetOf(*this)->x();
}

int TControl::Top() const {
    return WidgetOf(*this)->y();
}

int TControl::Width() const {
    return WidgetOf(*this)->width();
}

int TControl::Height() const {
    return WidgetOf(*this)->height();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    WidgetOf(*this)->setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
    // Anchoring must not measure again: a control 80 wide with gaps of 10 in a parent of 100 is
    // clamped to 0 when the parent shrinks to 15, and gets its 80 back only because the old
    // distances were kept.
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

void TControl::SetVisible(bool Visible) {
    visible_ = Visible;
    // A widget without a parent would open as a window of its own, so the value waits for
    // SetParent.
    if (parent_ != nullptr) {
        WidgetOf(*this)->setVisible(Visible);
    }
}

bool TControl::Enabled() const {
    return WidgetOf(*this)->isEnabled();
}

void TControl::SetEnabled(bool Enabled) {
    WidgetOf(*this)->setEnabled(Enabled);
}

void TControl::SetColor(TColor Color) {
    color_ = Color;
    // Until this is set, ApplyPalette leaves the background role to the form.
    colorSet_ = true;
    WidgetOf(*this)->setAutoFillBackground(true);
    ApplyPalette();
}

void TControl::SetParentFont(bool ParentFont) {
    parentFont_ = ParentFont;
    if (ParentFont && parent_ != nullptr) {
        // Copying the form's font runs OnChange, which calls ApplyFont; the other branch has to
        // call it itself.
        ParentFontChanged(parent_->Font());
    } else {
        ApplyFont();
    }
}

void TControl::ParentFontChanged(const TFont& Font) {
    if (!parentFont_) {
        return;
    }
    // Keep a copy of the form's font, as a control that follows it shows.
    applyingParentFont_ = true;
    // Each setter runs OnChange, so FontChanged sees a partly copied font until the last one.
    font_.SetCharset(Font.Charset());
    font_.SetColor(Font.Color());
    font_.SetHeight(Font.Height());
    font_.SetName(Font.Name());
    font_.SetStyle(Font.Style());
    applyingParentFont_ = false;
}

void TControl::ApplyFont() {
    // Qt passes the form's font on to a child that sets none of its own.
    WidgetOf(*this)->setFont(parentFont_ && parent_ != nullptr ? QFont() : ToQFont(font_));
    ApplyPalette();
}

void TControl::ApplyPalette() {
    // Only the roles set here are the control's own; the others follow the form.
    QPalette palette;
    if (colorSet_) {
        palette.setColor(native_->colorRole, ToQColor(color_));
    }
    if (!parentFont_ || parent_ == nullptr) {
        const QColor text = ToQColor(font_.Color());
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    WidgetOf(*this)->setPalette(palette);
}

void TControl::SetBiDiMode(TBiDiMode BiDiMode) {
    biDiMode_ = BiDiMode;
    // Cleared before ApplyBiDiMode, which would otherwise unset the widget's direction.
    parentBiDiMode_ = false;
    ApplyBiDiMode();
    BiDiModeChanged();
}

void TControl::SetParentBiDiMode(bool ParentBiDiMode) {
    parentBiDiMode_ = ParentBiDiMode;
    if (ParentBiDiMode && parent_ != nullptr) {
        biDiMode_ = parent_->BiDiMode();
    }
    ApplyBiDiMode();
}

void TControl::ParentBiDiModeChanged(TBiDiMode BiDiMode) {
    if (parentBiDiMode_) {
        // Only the stored value changes here, as Qt passes the direction on to a child that sets
        // none.
        biDiMode_ = BiDiMode;
    }
}

void TControl::ApplyBiDiMode() {
    QWidget* widget = WidgetOf(*this);
    if (parentBiDiMode_ && parent_ != nullptr) {
        widget->unsetLayoutDirection();
        return;
    }
    widget->setLayoutDirection(biDiMode_ == bdLeftToRight ? Qt::LeftToRight : Qt::RightToLeft);
}

void TControl::SetParent(TForm* Parent) {
    if (Parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = Parent;
    QWidget* widget = WidgetOf(*this);
    if (widget == nullptr) {
        return;
    }
    if (parent_ == nullptr) {
        widget->setParent(nullptr);
        return;
    }
    if (widget->parentWidget() != WidgetOf(*parent_)) {
        // Qt moves a widget to the corner of its new parent, so the bounds are put back
        // afterwards.
        const QRect bounds = widget->geometry();
        widget->setParent(WidgetOf(*parent_));
        widget->setGeometry(bounds);
    }
    // The widget must be in the form's window by now, because the tab order links widgets of one
    // window.
    parent_->InsertControl(this);
    ParentFontChanged(parent_->Font());
    // Needed for a control with its own font, for which ParentFontChanged returns at once.
    ApplyFont();
    ParentBiDiModeChanged(parent_->BiDiMode());
    ApplyBiDiMode();
    RememberAnchors();
    widget->setVisible(visible_);
}
