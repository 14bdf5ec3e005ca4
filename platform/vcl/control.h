// SPDX-License-Identifier: MIT
#pragma once

// A component with a widget on screen: its place and size, its edges
// anchored to its form's, its place in the tab order. It shows in its form's
// font and colours, as Qt passes a window's on to the widgets in it. Beside
// it the control that others lie in, which the form is: each of the two
// keeps the other's part of their tie.

#include "platform/vcl/component.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TWinControl;
// The widget that shows a control. Only the layer's Qt side knows what it
// holds (platform/vcl/qt/widget.h); programs never need it.
struct THeldWidget;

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
    void SetAnchors(TAnchors Anchors);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int TabOrder);

    void SetParent(TWinControl* Parent);

    THeldWidget& Widget() const { return *widget_; }

  protected:
    // Takes the widget (held by HoldWidget), which lives as long as the
    // control.
    TControl(TComponent* AOwner, std::unique_ptr<THeldWidget> Widget);

  private:
    friend class TWinControl;
    // Called by the parent: its client area has a new size.
    void AnchorTo(int ParentWidth, int ParentHeight);
    void RememberAnchors();

    std::unique_ptr<THeldWidget> widget_;
    TWinControl* parent_ = nullptr;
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

// A control that others lie in (a form): they show in its client area, in
// its tab order, their anchored edges kept to its own.
class TWinControl : public TControl {
  public:
    ~TWinControl() override;

    int ClientWidth() const;
    int ClientHeight() const;

    // The layer's: the widget of the owner where that holds controls (a
    // form), which a new component's widget is made in, the parent that it
    // nearly always gets, so that it need not be made a window of its own
    // and then moved; else none.
    static THeldWidget* OwnerWidget(TComponent* AOwner);

    // The form reader's: the description is being read, then it has been.
    // Meanwhile the tab order waits, and the controls keep their bounds.
    void Loading();
    void Loaded();

  protected:
    using TControl::TControl;
    bool IsLoading() const { return loading_; }
    // The size that the anchored edges of the controls are measured against:
    // the client area's.
    virtual std::pair<int, int> AnchorBase() const;
    // The client area has a new size: the anchored controls follow it.
    void ClientResized();

  private:
    friend class TControl;
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    void UpdateTabOrder();

    std::vector<TControl*> controls_;
    bool loading_ = false;
};
