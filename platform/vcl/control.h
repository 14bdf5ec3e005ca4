// SPDX-License-Identifier: MIT
#pragma once

// A component with a widget on screen: its place and size, its edges
// anchored to its form's, its place in the tab order. It shows in its form's
// font and colours, as Qt passes a window's on to the widgets in it.

#include "platform/vcl/component.h"

#include <cstdint>
#include <memory>

class TForm;

enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t; // a set of TAnchorKind

class TControl : public TComponent {
  public:
    ~TControl() override;

    // Relative to the form's client area; a form's own are its outer edges
    // on the screen.
    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    void SetLeft(int Left) { SetBounds(Left, Top(), Width(), Height()); }
    void SetTop(int Top) { SetBounds(Left(), Top, Width(), Height()); }
    void SetWidth(int Width) { SetBounds(Left(), Top(), Width, Height()); }
    void SetHeight(int Height) { SetBounds(Left(), Top(), Width(), Height); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // The edges that keep their distance to the same edges of the form.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors Anchors);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int TabOrder);

    TForm* Parent() const { return parent_; }
    void SetParent(TForm* Parent);

    // The widget that shows this control. Only the layer's Qt side knows
    // what it holds (platform/vcl/qt/widget.h); programs never need it.
    struct TWidget;
    TWidget& Widget() const { return *widget_; }

  protected:
    // Takes the widget (held by HoldWidget), which lives as long as the
    // control.
    TControl(TComponent* AOwner, std::unique_ptr<TWidget> Widget);

  private:
    friend class TForm;
    // Called by the parent form: its client area has a new size.
    void AnchorTo(int ParentWidth, int ParentHeight);
    void RememberAnchors();

    std::unique_ptr<TWidget> widget_;
    TForm* parent_ = nullptr;
    TAnchors anchors_ = akLeft | akTop;
    int tabOrder_ = -1;
    bool anchoring_ = false;
    // Distances kept by the anchors, measured when the bounds were set.
    int anchorLeft_ = 0;
    int anchorTop_ = 0;
    int anchorWidth_ = 0;
    int anchorHeight_ = 0;
    int anchorRight_ = 0;
    int anchorBottom_ = 0;
    int anchorParentWidth_ = 0;
    int anchorParentHeight_ = 0;
};
