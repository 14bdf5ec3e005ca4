// SPDX-License-Identifier: MIT
// A form's window is freed after the form's own part has gone, and can be
// freed before it, with another form's window. From the moment the form
// goes, what the window tells (a new size, a close) reaches it no more.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Owned by a form, so freed while the form goes: then it widens the form's
// window and closes it, as the window system may at that moment, and notes
// where a control anchored to the right edge is.
class TLateEvents : public TComponent {
  public:
    TLateEvents(TForm& Form, const TControl& Anchored, int& LeftSeen)
        : TComponent(&Form), window_(QtWindowOf(Form)), anchored_(Anchored), leftSeen_(LeftSeen) {}
    ~TLateEvents() override {
        window_->resize(window_->width() + 40, window_->height());
        leftSeen_ = anchored_.Left();
        window_->close();
    }

  private:
    QWidget* window_;
    const TControl& anchored_;
    int& leftSeen_;
};

TEST(FormWindowRelease, AGoingFormIsToldNothingByItsWindow) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    // Of no owner, so that it outlives the form's components.
    TButton button(nullptr);
    button.SetParent(form.get());
    button.SetBounds(200, 10, 60, 20);
    button.SetAnchors(akTop | akRight);
    ASSERT_TRUE(vcl_testing::ShowActive(*form));
    // Anchored while the form lives.
    const int left = button.Left();
    ASSERT_TRUE(vcl_testing::ResizeClient(*form, form->ClientWidth() + 20, form->ClientHeight()));
    ASSERT_EQ(button.Left(), left + 20);

    int leftSeen = -1;
    new TLateEvents(*form, button, leftSeen);
    const QPointer<QWidget> window = QtWindowOf(*form);
    form.reset();
    EXPECT_EQ(leftSeen, left + 20);
    EXPECT_TRUE(window.isNull());
}

TEST(FormWindowRelease, AFormWhoseWindowWentWithAnotherFormsIsFreedAfterIt) {
    auto outer = std::make_unique<TForm>(nullptr);
    auto inner = std::make_unique<TForm>(nullptr);
    inner->SetParent(outer.get());
    const QPointer<QWidget> window = QtWindowOf(*inner);
    outer.reset();
    ASSERT_TRUE(window.isNull());
    inner.reset();
}

} // namespace
