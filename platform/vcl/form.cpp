// SPDX-License-Identifier: MIT
#include "platform/vcl/form.h"

#include "platform/vcl/application.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/form_window.h"
#include "platform/vcl/qt/widget.h"

#include <QPalette>

#include <algorithm>
#include <climits>

TForm::TForm(TComponent* AOwner) : TControl(AOwner, HoldWidget(new FormWindow)) {
    auto* window = static_cast<FormWindow*>(WidgetOf(*this));
    window->OnClientResized = [this] { ClientResized(); };
    window->OnShownOrMoved = [this] { FitFrame(); };
    window->OnClosed = [this] { Application->FormClosed(this); };
    outerWidth_ = window->width();
    outerHeight_ = window->height();
    font_.OnChange = [this] { ApplyFont(); };
}

TForm::~TForm() {
    // The window's calls hold this form; the window outlives this part of it
    // (and is gone already where Qt freed it with another form's window).
    if (auto* window = static_cast<FormWindow*>(WidgetOf(*this))) {
        window->Detach();
    }
    Application->FormDestroyed(this);
    DestroyComponents();
    // Controls of others: Qt frees their widgets with this window.
    for (auto* control : controls_) {
        control->parent_ = nullptr;
    }
}

int TForm::Left() const {
    return WidgetOf(*this)->frameGeometry().x();
}

int TForm::Top() const {
    return WidgetOf(*this)->frameGeometry().y();
}

int TForm::Width() const {
    return WidgetOf(*this)->frameGeometry().width();
}

int TForm::Height() const {
    return WidgetOf(*this)->frameGeometry().height();
}

int TForm::ClientWidth() const {
    return WidgetOf(*this)->width();
}

int TForm::ClientHeight() const {
    return WidgetOf(*this)->height();
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    outerWidth_ = std::max(AWidth, 0);
    outerHeight_ = std::max(AHeight, 0);
    QWidget* window = WidgetOf(*this);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // A window's position is that of its frame.
    window->move(ALeft, ATop);
    window->resize(std::max(outerWidth_ - frame.width(), 0),
                   std::max(outerHeight_ - frame.height(), 0));
}

void TForm::FitFrame() {
    QWidget* window = WidgetOf(*this);
    if (frameFitted_ || !window->isVisible()) {
        return;
    }
    // Qt cannot size a window's frame: once the window system shows one,
    // the client area takes the stored outer size less the frame.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.isNull()) {
        return;
    }
    frameFitted_ = true;
    window->resize(std::max(outerWidth_ - frame.width(), 0),
                   std::max(outerHeight_ - frame.height(), 0));
}

std::string TForm::Caption() const {
    return FromQString(WidgetOf(*this)->windowTitle());
}

void TForm::SetCaption(const std::string& Caption) {
    WidgetOf(*this)->setWindowTitle(ToQString(Caption));
}

void TForm::SetDesignSize(int Width, int Height) {
    hasDesignSize_ = true;
    designWidth_ = Width;
    designHeight_ = Height;
}

void TForm::Show() {
    WidgetOf(*this)->show();
}

void TForm::Close() {
    WidgetOf(*this)->close();
}

void TForm::Loading() {
    loading_ = true;
}

void TForm::Loaded() {
    loading_ = false;
    ClientResized();
    UpdateTabOrder();
}

std::pair<int, int> TForm::AnchorBase() const {
    if (loading_ && hasDesignSize_) {
        return {designWidth_, designHeight_};
    }
    return {ClientWidth(), ClientHeight()};
}

void TForm::ClientResized() {
    if (loading_) {
        return;
    }
    for (auto* control : controls_) {
        control->AnchorTo(ClientWidth(), ClientHeight());
    }
}

void TForm::InsertControl(TControl* Control) {
    controls_.push_back(Control);
    UpdateTabOrder();
}

void TForm::RemoveControl(TControl* Control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), Control), controls_.end());
}

void TForm::UpdateTabOrder() {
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
        QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
    }
}

void TForm::SetColor(TColor Color) {
    color_ = Color;
    colorSet_ = true;
    ApplyPalette();
}

void TForm::ApplyFont() {
    WidgetOf(*this)->setFont(ToQFont(font_));
    ApplyPalette();
}

void TForm::ApplyPalette() {
    // Only the roles set here are the form's own; the others follow the
    // desktop's palette.
    QPalette palette;
    if (colorSet_) {
        palette.setColor(QPalette::Window, ToQColor(color_));
    }
    const QColor text = ToQColor(font_.Color());
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    WidgetOf(*this)->setPalette(palette);
}
