// SPDX-License-Identifier: MIT
// Korvel's window resized as the user does: only the grid, anchored to all
// four edges, follows; the text box and the button keep their places. Run
// headless, and in a real X server (real_window_main.cpp), where the window
// system resizes the window.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowResize, OnlyTheGridChangesKeeping7And180PixelsToTheEdges) {
    Application->CreateForm(Form1);
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    const struct {
        int width, height;
    } clients[] = {{728, 325}, {900, 500}, {800, 400}, {600, 250}, {728, 325}};
    for (const auto& client : clients) {
        SCOPED_TRACE(testing::Message() << client.width << " by " << client.height);
        ASSERT_TRUE(vcl_testing::ResizeClient(*Form1, client.width, client.height));
        EXPECT_EQ(QtTableOf(*Form1->StringGrid1)->geometry(),
                  QRect(0, 0, client.width - 7, client.height - 180));
        EXPECT_EQ(QtEditOf(*Form1->Memo1)->geometry(), QRect(0, 152, 721, 121));
        EXPECT_EQ(QtButtonOf(*Form1->btnAPI)->geometry(), QRect(304, 288, 75, 25));
    }
    delete Form1;
}

} // namespace
