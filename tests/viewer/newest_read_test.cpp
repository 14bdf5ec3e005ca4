// SPDX-License-Identifier: MIT
// Korvel's text box after several reads, in the real window with the real
// dialog: the box has no scroll bars, so the newest read's loader line must
// be what it shows.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/scratch_folder.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCursor>

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool LineInView(int Index) {
    return vcl_testing::MemoLineInView(*Form1->Memo1, Index);
}

TEST(NewestRead, TheThirdReadsLoaderLineIsInViewWithTheCaretAfterIt) {
    // Three images whose loaders are 446 times 'A', 'B' and 'C': each loader
    // line wraps over several rows of the box.
    ScratchFolder folder;
    std::vector<std::string> paths;
    for (char letter : {'A', 'B', 'C'}) {
        std::vector<std::uint8_t> bytes(512, 0);
        std::fill_n(bytes.begin(), 446, static_cast<std::uint8_t>(letter));
        paths.push_back(folder.write(std::string(1, letter) + ".bin", bytes));
    }

    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    for (const auto& path : paths) {
        vcl_testing::ModalDriver driver;
        driver.ChooseFile(path);
        QtButtonOf(*Form1->btnAPI)->click();
        ASSERT_TRUE(driver.done());
        QApplication::processEvents();
    }

    ASSERT_EQ(vcl_testing::MemoLineCount(*Form1->Memo1), 9);
    EXPECT_EQ(vcl_testing::MemoLine(*Form1->Memo1, 8), std::string(446, 'C'));
    EXPECT_TRUE(LineInView(8));
    // The first read's line has left the view to make room.
    EXPECT_FALSE(LineInView(2));
    const QTextCursor caret = QtEditOf(*Form1->Memo1)->textCursor();
    EXPECT_TRUE(caret.atEnd());

    delete Form1;
    Form1 = nullptr;
}

} // namespace
