// SPDX-License-Identifier: MIT
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/qt/widget.h"
#include "platform/vcl/string_grid.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <memory>
#include <string>

namespace {

// Pairs a label for the failure trace with a factory, so that one test body runs for each kind.
// The factory passes the form as owner only; the parent is left to the test.
struct ControlKind {
    std::string name;
    std::function<TControl*(TForm*)> make;
};

const ControlKind kinds[] = {
    {"button", [](TForm* Owner) { return new TButton(Owner); }},
    {"memo", [](TForm* Owner) { return new TMemo(Owner); }},
    {"grid", [](TForm* Owner) { return new TStringGrid(Owner); }},
};

// A control is in a window only once it has a parent, the form that owns it
// or another, and it keeps the bounds that it had before.
TEST(ControlParent, AControlShowsOnlyInTheWindowOfItsParent) {
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto owner = std::make_unique<TForm>(nullptr);
        auto other = std::make_unique<TForm>(nullptr);
        // All three controls have the same owner, so what differs between them below comes from
        // SetParent alone.
        TControl* unplaced = kind.make(owner.get());
        TControl* placed = kind.make(owner.get());
        TControl* elsewhere = kind.make(owner.get());
        // Bounds are set while the control has no parent, to check further down that gaining one
        // does not reset them.
        placed->SetBounds(10, 20, 130, 40);
        placed->SetParent(owner.get());
        elsewhere->SetBounds(5, 6, 70, 80);
        elsewhere->SetParent(other.get());
        owner->Show();
        other->Show();
        // Lets Qt deliver the pending show and layout events before visibility and geometry are
        // read.
        QApplication::processEvents();

        EXPECT_FALSE(WidgetOf(unplaced->Widget())->isVisible());
        // Owned by one form but placed in the other: the widget must follow the parent, not the
        // owner.
        EXPECT_FALSE(QtWindowOf(*owner)->isAncestorOf(WidgetOf(elsewhere->Widget())));
        EXPECT_TRUE(QtWindowOf(*other)->isAncestorOf(WidgetOf(elsewhere->Widget())));
        for (TControl* control : {placed, elsewhere}) {
            EXPECT_TRUE(WidgetOf(control->Widget())->isVisible());
        }
        EXPECT_EQ(WidgetOf(placed->Widget())->geometry(), QRect(10, 20, 130, 40));
        EXPECT_EQ(WidgetOf(elsewhere->Widget())->geometry(), QRect(5, 6, 70, 80));

        // The window is already on screen here, so the control has to appear at once, with no
        // further Show.
        unplaced->SetParent(owner.get());
        EXPECT_TRUE(WidgetOf(unplaced->Widget())->isVisible());
        // Without a parent the control leaves the window but still exists through its owner, so
        // its widget can still be asked.
        elsewhere->SetParent(nullptr);
        EXPECT_FALSE(WidgetOf(elsewhere->Widget())->isVisible());
        EXPECT_FALSE(QtWindowOf(*other)->isAncestorOf(WidgetOf(elsewhere->Widget())));
    }
}

} // namespace
