// SPDX-License-Identifier: MIT
#include "platform/vcl/memo.h"

#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <string>

namespace {

TEST(MemoLines, EachAddedLineGoesAfterTheLast) {
    TMemo memo(nullptr);
    EXPECT_EQ(vcl_testing::MemoLineCount(memo), 0);
    EXPECT_EQ(memo.Lines->Add("Continut Loader - caractere"), 0);
    EXPECT_EQ(memo.Lines->Add(""), 1);
    EXPECT_EQ(memo.Lines->Add("loader"), 2);
    EXPECT_EQ(memo.Lines->Add("again"), 3);

    EXPECT_EQ(vcl_testing::MemoLineCount(memo), 4);
    EXPECT_EQ(vcl_testing::MemoLine(memo, 0), "Continut Loader - caractere");
    EXPECT_EQ(vcl_testing::MemoLine(memo, 1), "");
    EXPECT_EQ(vcl_testing::MemoLine(memo, 3), "again");
    EXPECT_EQ(vcl_testing::MemoLine(memo, 4), "");
    EXPECT_EQ(QtEditOf(memo)->toPlainText(),
              QStringLiteral("Continut Loader - caractere\n\nloader\nagain\n"));
}

TEST(MemoLines, ClearLeavesNoLine) {
    TMemo memo(nullptr);
    memo.Lines->Add("first");
    memo.Lines->Add("second");
    vcl_testing::ClearMemo(memo);
    EXPECT_EQ(vcl_testing::MemoLineCount(memo), 0);
    EXPECT_TRUE(QtEditOf(memo)->toPlainText().isEmpty());
    EXPECT_EQ(memo.Lines->Add("again"), 0);
}

TEST(MemoLines, ALineAddedAfterTypedTextStartsANewLine) {
    TMemo memo(nullptr);
    QtEditOf(memo)->setPlainText(QStringLiteral("typed\nby hand"));
    EXPECT_EQ(vcl_testing::MemoLineCount(memo), 2);
    memo.Lines->Add("added");
    EXPECT_EQ(vcl_testing::MemoLineCount(memo), 3);
    EXPECT_EQ(vcl_testing::MemoLine(memo, 1), "by hand");
    EXPECT_EQ(vcl_testing::MemoLine(memo, 2), "added");
}

TEST(MemoLines, EveryByteIsTheCharacterOfItsCode) {
    // All but the line breaks, which would start a new line.
    std::string bytes;
    for (int code = 1; code < 256; ++code) {
        if (code != '\n' && code != '\r') {
            bytes += static_cast<char>(code);
        }
    }
    TMemo memo(nullptr);
    memo.Lines->Add(bytes);
    ASSERT_EQ(vcl_testing::MemoLineCount(memo), 1);
    EXPECT_EQ(vcl_testing::MemoLine(memo, 0), bytes);
    const QString shown = QtEditOf(memo)->document()->firstBlock().text();
    ASSERT_EQ(shown.size(), 253);
    EXPECT_EQ(shown[0].unicode(), 0x01);
    EXPECT_EQ(shown[0x80 - 3].unicode(), 0x80);
    EXPECT_EQ(shown[252].unicode(), 0xFF);
}

} // namespace
