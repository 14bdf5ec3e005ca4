// SPDX-License-Identifier: MIT
// Tab goes through a form's controls by their places in the tab order; those
// without a place come after the others, in the order in which they were
// made.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <array>
#include <memory>

namespace {

TEST(TabOrder, ByPlaceThenThoseWithoutOneInTheOrderMade) {
    const struct {
        const char* name;
        std::array<int, 4> places; // of the buttons in the order made; -1: none
        std::array<int, 4> order;  // the buttons as Tab reaches them
    } cases[] = {
        {"every one placed", {2, 0, 3, 1}, {1, 3, 0, 2}},
        {"two without a place", {-1, 1, -1, 0}, {3, 1, 0, 2}},
        {"places with gaps", {7, -1, 3, 5}, {2, 3, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TForm>(nullptr);
        std::array<QWidget*, 4> buttons{};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* button = new TButton(form.get());
            button->SetParent(form.get());
            if (c.places[i] >= 0) {
                button->SetTabOrder(c.places[i]);
            }
            buttons[i] = QtButtonOf(*button);
        }
        ASSERT_TRUE(vcl_testing::ShowActive(*form));
        buttons[static_cast<std::size_t>(c.order[0])]->setFocus();
        for (std::size_t step = 1; step <= buttons.size(); ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(vcl_testing::PressTab(),
                      buttons[static_cast<std::size_t>(c.order[step % buttons.size()])]);
        }
    }
}

} // namespace
