// SPDX-License-Identifier: MIT
#pragma once

// A window built from its stored form description: its controls lie in its
// client area, and a form owns the components that the description creates.
// Its font and colours are its controls' as well.

#include "platform/vcl/color.h"
#include "platform/vcl/control.h"
#include "platform/vcl/font.h"

#include <functional>
#include <string>
#include <utility>

class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // The outer edges, frame included. Until the window system has shown
    // the frame, the client area takes the whole size.
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    std::string Caption() const;
    void SetCaption(const std::string& Caption);
    // The client area's size at design: the anchored edges of the controls
    // read from the description are measured against it.
    void SetDesignSize(int Width, int Height);

    // The window's background; the font's colour is its texts'. Qt passes
    // both on to the controls, as it does the font.
    TColor Color() const { return color_; }
    void SetColor(TColor Color);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    void Show();
    void Close();

    // The application's, which made the form: told when its window has
    // closed, and when the form goes.
    struct TWatch {
        std::function<void()> Closed;
        std::function<void()> Destroyed;
    };
    void Watch(TWatch Watch) { watch_ = std::move(Watch); }

  protected:
    // While the description is read, the size at design where it gives one.
    std::pair<int, int> AnchorBase() const override;

  private:
    void FitFrame();
    void ApplyFont();
    void ApplyPalette();

    TWatch watch_;
    bool hasDesignSize_ = false;
    int designWidth_ = 0;
    int designHeight_ = 0;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    bool frameFitted_ = false;
    TFont font_;
    TColor color_ = clBtnFace;
    bool colorSet_ = false;
};
