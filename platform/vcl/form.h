// SPDX-License-Identifier: MIT
#pragma once

// A window built from its stored form description: its controls lie in its
// client area, and a form owns the components that the description creates.
// Its font and colours are its controls' as well.

#include "platform/vcl/color.h"
#include "platform/vcl/control.h"
#include "platform/vcl/font.h"

#include <string>
#include <utility>
#include <vector>

class TForm : public TControl {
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
    int ClientWidth() const;
    int ClientHeight() const;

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

    // The form reader's: the description is being read, then it has been.
    void Loading();
    void Loaded();

  private:
    friend class TControl;
    std::pair<int, int> AnchorBase() const;
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    void UpdateTabOrder();
    void ClientResized();
    void FitFrame();
    void ApplyFont();
    void ApplyPalette();

    std::vector<TControl*> controls_;
    bool loading_ = false;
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
