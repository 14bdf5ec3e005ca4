// SPDX-License-Identifier: MIT
#pragma once

// A window built from its stored form description: its controls lie in its
// client area, and a form owns the components that the description creates.

#include "platform/vcl/control.h"

#include <string>
#include <utility>
#include <vector>

class TForm : public TControl {
  public:
    explicit TForm(TComponent* AOwner);
    // A form built in code rather than from a description; the number is
    // not used.
    TForm(TComponent* AOwner, int Dummy);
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
    // Kept from the design; Qt scales windows on screens of another
    // resolution itself.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int PixelsPerInch) { pixelsPerInch_ = PixelsPerInch; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int TextHeight) { textHeight_ = TextHeight; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool OldCreateOrder) { oldCreateOrder_ = OldCreateOrder; }

    void Show();
    void Close();

    // The form reader's: the description is being read, then it has been.
    void Loading();
    void Loaded();

  protected:
    void FontChanged() override;
    void BiDiModeChanged() override;

  private:
    friend class TControl;
    std::pair<int, int> AnchorBase() const;
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    void UpdateTabOrder();
    void ClientResized();
    void FitFrame();

    std::vector<TControl*> controls_;
    bool loading_ = false;
    bool hasDesignSize_ = false;
    int designWidth_ = 0;
    int designHeight_ = 0;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    bool frameFitted_ = false;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool oldCreateOrder_ = false;
};
