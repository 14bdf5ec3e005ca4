// SPDX-License-Identifier: MIT
#include "tests/vcl/note_form.h"

#include "platform/vcl/component_builder.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Four controls in a client area of 200 by 100 at design, each 20 from the
// right and bottom edges: the grid anchored to all four edges, the memo to the
// right and bottom, the button to none, the dialog where it lay.
constexpr const char* Anchored = R"(object NoteForm: TNoteForm
  Width = 300
  Height = 150
  DesignSize = (200 100)
  object Table: TStringGrid
    Left = 10
    Top = 10
    Width = 170
    Height = 70
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
  object Notes: TMemo
    Left = 150
    Top = 60
    Width = 30
    Height = 20
    Anchors = [akRight, akBottom]
  end
  object Go: TButton
    Left = 80
    Top = 40
    Width = 40
    Height = 20
    Anchors = []
  end
  object Pick: TOpenDialog
  end
end
)";

TEST(Anchors, KeepTheirDistancesToTheClientEdgesOfTheDesign) {
    auto form = std::make_unique<TNoteForm>(nullptr);
    ReadForm(*form, TNoteForm::Published, Anchored, "TEST");
    ASSERT_TRUE(vcl_testing::ShowActive(*form));
    const struct {
        int width, height;
        QRect table, notes, go;
    } cases[] = {
        {200, 100, {10, 10, 170, 70}, {150, 60, 30, 20}, {80, 40, 40, 20}},
        {400, 300, {10, 10, 370, 270}, {350, 260, 30, 20}, {180, 140, 40, 20}},
        {100, 60, {10, 10, 70, 30}, {50, 20, 30, 20}, {30, 20, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
        ASSERT_TRUE(vcl_testing::ResizeClient(*form, c.width, c.height));
        EXPECT_EQ(QtTableOf(*form->Table)->geometry(), c.table);
        EXPECT_EQ(QtEditOf(*form->Notes)->geometry(), c.notes);
        EXPECT_EQ(QtButtonOf(*form->Go)->geometry(), c.go);
    }
}

// A control placed in code once the form is read keeps its distances to the
// client edges as they were then, not as they were at design.
TEST(Anchors, APlaceSetAfterReadingIsMeasuredAgainstTheClientAreaThen) {
    auto form = std::make_unique<TNoteForm>(nullptr);
    ReadForm(*form, TNoteForm::Published, Anchored, "TEST");
    ASSERT_TRUE(vcl_testing::ShowActive(*form));
    ASSERT_TRUE(vcl_testing::ResizeClient(*form, 400, 300));
    // 70 from the right edge, 80 from the bottom one.
    form->Notes->SetBounds(300, 200, 30, 20);
    ASSERT_TRUE(vcl_testing::ResizeClient(*form, 500, 350));
    EXPECT_EQ(QtEditOf(*form->Notes)->geometry(), QRect(400, 250, 30, 20));
}

} // namespace
