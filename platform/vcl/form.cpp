// SPDX-License-Identifier: MIT
#include "platform/vcl/form.h"

#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/form_window.h"
#include "platform/vcl/qt/widget.h"

#include <QPalette>

#include <algorithm>

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, HoldWidget(new FormWindow)) {
    auto* window = static_cast<FormWindow*>(WidgetOf(Widget()));
    window->OnClientResized = [this] { ClientResized(); };
    window->OnShownOrMoved = [this] { FitFrame(); };
    window->OnClosed = [this] {
        if (watch_.Closed) {
            watch_.Closed();
        }
    };
    outerWidth_ = window->width();
    outerHeight_ = window->height();
    font_.OnChange = [this] { ApplyFont(); };
}

TForm::~TForm() {
    // The window's calls hold this form; the window outlives this part of it
    // (and is gone already where Qt freed it with another form's window).
    if (auto* window = static_cast<FormWindow*>(WidgetOf(Widget()))) {
        window->Detach();
    }
    if (watch_.Destroyed) {
        watch_.Destroyed();
    }
    DestroyComponents();
}

int TForm::Left() const {
    return WidgetOf(Widget())->frameGeometry().x();
}

int TForm::Top() const {
    return WidgetOf(Widget())->frameGeometry().y();
}

int TForm::Width() const {
    return WidgetOf(Widget())->frameGeometry().width();
}

int TForm::Height() const {
    return WidgetOf(Widget())->frameGeometry().height();
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    outerWidth_ = std::max(AWidth, 0);
    outerHeight_ = std::max(AHeight, 0);
    QWidget* window = WidgetOf(Widget());
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // A window's position is that of its frame.
    window->move(ALeft, ATop);
    window->resize(std::max(outerWidth_ - frame.width(), 0),
                   std::max(outerHeight_ - frame.height(), 0));
}

void TForm::FitFrame() {
    QWidget* window = WidgetOf(Widget());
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
    return FromQString(WidgetOf(Widget())->windowTitle());
}

void TForm::SetCaption(const std::string& Caption) {
    WidgetOf(Widget())->setWindowTitle(ToQString(Caption));
}

void TForm::SetDesignSize(int Width, int Height) {
    hasDesignSize_ = true;
    designWidth_ = Width;
    designHeight_ = Height;
}

void TForm::Show() {
    WidgetOf(Widget())->show();
}

void TForm::Close() {
    WidgetOf(Widget())->close();
}

std::pair<int, int> TForm::AnchorBase() const {
    if (IsLoading() && hasDesignSize_) {
        return {designWidth_, designHeight_};
    }
    return TWinControl::AnchorBase();
}

void TForm::SetColor(TColor Color) {
    color_ = Color;
    colorSet_ = true;
    ApplyPalette();
}

void TForm::ApplyFont() {
    WidgetOf(Widget())->setFont(ToQFont(font_));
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
    WidgetOf(Widget())->setPalette(palette);
}
