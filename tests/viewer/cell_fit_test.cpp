// SPDX-License-Identifier: MIT
// Every text that the read command can write fits its column of the stored
// form, in the face that the screen uses for the form's "MS Sans Serif"
// 8 pt: drawn from the grid's 2-pixel inset, no character of it is cut.

#include "platform/vcl/application.h"
#include "platform/vcl/sysutils.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "tests/viewer/grid_rows.h"
#include "viewer/form1.h"
#include "viewer/read/grid_header.h"
#include "viewer/read/grid_type_names.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Decimals(int Last) {
    std::vector<std::string> texts;
    for (int value = 0; value <= Last; ++value) {
        texts.push_back(IntToStr(value));
    }
    return texts;
}

// The texts of rows 1 to 4 that a column can show: every one where they are
// few; the widest entries' for the counts, 10 digits at most, below 2^32, and
// the sizes, 7 digits, below 2^21.
std::vector<std::string> ColumnTexts(int Col) {
    switch (Col) {
    case 0: {
        std::vector<std::string> texts;
        for (int value = 0; value <= 255; ++value) {
            texts.push_back(IntToHex(static_cast<std::uint64_t>(value), 2));
        }
        return texts;
    }
    case 1:
    case 4:
    case 5:
        return Decimals(255);
    case 2:
    case 6:
        return Decimals(1023);
    case 3:
    case 7:
        return Decimals(63);
    case 8:
    case 9:
    case 10: {
        std::vector<std::string> texts;
        for (const grid_rows::Entry& entry : grid_rows::WidestEntries) {
            texts.push_back(entry.cells[static_cast<std::size_t>(Col)]);
        }
        return texts;
    }
    default: {
        std::vector<std::string> texts{std::string(korvel::gridTypeNames.fallback)};
        for (const korvel::GridTypeName& name : korvel::gridTypeNames.known) {
            texts.emplace_back(name.text);
        }
        return texts;
    }
    }
}

TEST(CellFit, EveryTextOfTheReadFitsItsStoredColumnWidth) {
    ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        << "this system has the form's own face; the test is of its substitute";
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    TStringGrid* grid = Form1->StringGrid1;
    const QFont font = QtTableOf(*grid)->font();
    ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    ASSERT_EQ(QFontInfo(font).pixelSize(), 11);
    const QFontMetrics metrics(font);

    const int inset = 2;
    for (int col = 0; col < 12; ++col) {
        std::vector<std::string> texts = ColumnTexts(col);
        texts.emplace_back(korvel::gridHeaderTexts[static_cast<std::size_t>(col)]);
        for (const std::string& text : texts) {
            EXPECT_LE(inset + metrics.horizontalAdvance(QString::fromLatin1(text.c_str())),
                      grid->ColWidths(col))
                << '"' << text << "\" in column " << col;
        }
    }
    delete Form1;
    Form1 = nullptr;
}

} // namespace
