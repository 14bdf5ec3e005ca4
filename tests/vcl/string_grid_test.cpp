// SPDX-License-Identifier: MIT
#include "platform/vcl/string_grid.h"

#include "platform/vcl/exception.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include <string>

namespace {

// Checks TStringGrid from both sides: text and sizes go in through the grid's own calls and are
// read back from the grid and from the QTableWidget beneath it. The grid addresses cells by column
// then row and counts the fixed ones, while Qt's items go by row then column and cover only the
// cells that scroll; with one fixed row and column, grid cell 1, 1 is Qt's item 0, 0. The two
// helpers give a missing Qt item a marker text, so that it differs from an item with empty text.
// Each test builds its own grid and shows no window.
QString HeaderText(QTableWidget* table, int column) {
    QTableWidgetItem* item = table->horizontalHeaderItem(column);
    return item == nullptr ? QStringLiteral("<none>") : item->text();
}

QString ItemText(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    return item == nullptr ? QStringLiteral("<none>") : item->text();
}

TEST(StringGrid, StartsWithFiveColumnsAndRowsOneOfEachFixed) {
    TStringGrid grid(nullptr);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(vcl_testing::GridRowCount(grid), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(vcl_testing::GridFixedRows(grid), 1);
    QTableWidget* table = QtTableOf(grid);
    // One of the five columns and one of the five rows are headers in Qt, which leaves 4 by 4
    // cells in the table.
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->rowHeight(0), 24);
    EXPECT_EQ(table->horizontalHeader()->height(), 24);
}

TEST(StringGrid, CellsAreAddressedByColumnThenRowAndFixedOnesAreHeaders) {
    TStringGrid grid(nullptr);
    grid.SetColCount(12);
    // With no fixed column, grid and Qt columns have the same number and only the row still shifts
    // by one: Cells[1][3] is item(2, 1).
    grid.SetFixedCols(0);
    grid.Cells[2][0] = " BeginT";
    grid.Cells[1][3] = "1023";
    grid.Cells[11][4] = "default                ";

    EXPECT_EQ(std::string(grid.Cells[2][0]), " BeginT");
    EXPECT_EQ(std::string(grid.Cells[1][3]), "1023");
    EXPECT_EQ(std::string(grid.Cells[3][1]), "");
    QTableWidget* table = QtTableOf(grid);
    // isVisibleTo tells whether the header would show once the table does; isVisible would be
    // false for both headers, as the table itself is not shown.
    EXPECT_TRUE(table->horizontalHeader()->isVisibleTo(table));
    EXPECT_FALSE(table->verticalHeader()->isVisibleTo(table));
    EXPECT_EQ(HeaderText(table, 2), QStringLiteral(" BeginT"));
    EXPECT_EQ(HeaderText(table, 0), QString()); // blank, not Qt's column number
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("1023"));
    EXPECT_EQ(table->item(3, 11)->text(), QStringLiteral("default                "));
}

TEST(StringGrid, AFixedColumnIsTheRowHeader) {
    TStringGrid grid(nullptr);
    grid.Cells[0][2] = "row 2";
    QTableWidget* table = QtTableOf(grid);
    // Row 2 of the grid is section 1 of the vertical header, since the fixed row is not counted
    // there.
    ASSERT_NE(table->verticalHeaderItem(1), nullptr);
    EXPECT_EQ(table->verticalHeaderItem(1)->text(), QStringLiteral("row 2"));
    EXPECT_TRUE(table->verticalHeader()->isVisibleTo(table));
}

TEST(StringGrid, TheFixedCellsAskForTheGridsSizesWhateverTheirText) {
    TStringGrid grid(nullptr);
    grid.Cells[1][0] = "a header text far wider than its column of the grid";
    grid.Cells[0][1] = "a row's name far wider than the fixed column";
    QTableWidget* table = QtTableOf(grid);
    // The grid's sizes are the headers' own wish too, so no layout of Qt's
    // makes them the size of their text.
    EXPECT_EQ(table->horizontalHeader()->sizeHint().height(), 24);
    EXPECT_EQ(table->verticalHeader()->sizeHint().width(), table->verticalHeader()->width());
    EXPECT_EQ(table->horizontalHeader()->sectionSize(0), table->columnWidth(0));
}

TEST(StringGrid, ACellOutsideReadsEmptyAndTakesNothing) {
    TStringGrid grid(nullptr);
    // Indices run from 0 to 4, so 5 and -1 are the nearest ones outside. These writes are dropped
    // without an exception, unlike the widths set below.
    grid.Cells[5][0] = "x";
    grid.Cells[0][5] = "x";
    grid.Cells[-1][0] = "x";
    grid.Cells[0][-1] = "x";
    EXPECT_EQ(std::string(grid.Cells[5][0]), "");
    EXPECT_EQ(std::string(grid.Cells[-1][0]), "");
    // Nothing written outside landed in a cell inside.
    for (int col = 0; col < 5; ++col) {
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(std::string(grid.Cells[col][row]), "") << col << ", " << row;
        }
    }
    // Nor has a column outside a width.
    EXPECT_EQ(grid.ColWidths(5), 0);
    EXPECT_EQ(grid.ColWidths(-1), 0);
    // Reading a width outside gives 0, but setting one throws, as does a width below 0 or above
    // MaxSize for a column that exists.
    EXPECT_THROW(grid.SetColWidths(5, 10), Exception);
    EXPECT_THROW(grid.SetColWidths(-1, 10), Exception);
    EXPECT_THROW(grid.SetColWidths(0, -1), Exception);
    EXPECT_THROW(grid.SetColWidths(0, TStringGrid::MaxSize + 1), Exception);
}

TEST(StringGrid, CellsKeepTheirTextWhenTheGridChangesShape) {
    TStringGrid grid(nullptr);
    grid.Cells[1][1] = "kept";
    grid.Cells[0][2] = "first column";
    grid.Cells[2][0] = "header";
    // The last cell of the 5 by 5 grid: the cut to 3 columns drops it, and growing to 12 must not
    // bring it back, while columns 0 to 2 keep their texts.
    grid.Cells[4][4] = "cut";
    grid.SetColCount(3);
    // Unfixing column 0 moves each scrolling cell one Qt column on: grid cell 1, 1 goes from
    // item(0, 0) to item(0, 1), and column 0's texts go from the row header into items.
    grid.SetFixedCols(0);
    grid.SetColCount(12);
    EXPECT_EQ(std::string(grid.Cells[1][1]), "kept");
    EXPECT_EQ(std::string(grid.Cells[0][2]), "first column");
    EXPECT_EQ(std::string(grid.Cells[2][0]), "header");
    EXPECT_EQ(std::string(grid.Cells[4][4]), "");
    QTableWidget* table = QtTableOf(grid);
    EXPECT_EQ(ItemText(table, 0, 1), QStringLiteral("kept"));
    EXPECT_EQ(ItemText(table, 1, 0), QStringLiteral("first column"));
    EXPECT_EQ(HeaderText(table, 2), QStringLiteral("header"));
    // Where "kept" showed while column 0 was fixed, the empty cell 0, 1 shows.
    EXPECT_NE(ItemText(table, 0, 0), QStringLiteral("kept"));
}

// As a second read fills the grid again: each cell shows only the newest
// text written to it, an emptied one none, in the header row as below it.
TEST(StringGrid, ACellWrittenAgainShowsOnlyItsNewestText) {
    TStringGrid grid(nullptr);
    grid.SetFixedCols(0);
    QTableWidget* table = QtTableOf(grid);
    // The order matters: a longer text replaces a shorter one, an empty one clears it, and a short
    // one then fills the emptied cell.
    for (const char* text : {"0541", "FAT32LBA", "", "80"}) {
        SCOPED_TRACE(text);
        grid.Cells[2][3] = text;
        grid.Cells[2][0] = text;
        EXPECT_EQ(std::string(grid.Cells[2][3]), text);
        EXPECT_EQ(grid.Cell(2, 0), text);
        EXPECT_EQ(ItemText(table, 2, 2), QString::fromLatin1(text));
        EXPECT_EQ(HeaderText(table, 2), QString::fromLatin1(text));
        // The cell with column and row swapped stays empty, so a mix-up of the two indices would
        // show here.
        EXPECT_EQ(std::string(grid.Cells[3][2]), "");
    }
}

TEST(StringGrid, ShapesThatQtsHeadersCannotShowAreRefused) {
    TStringGrid grid(nullptr);
    EXPECT_THROW(grid.SetColCount(1), Exception); // no column would scroll
    EXPECT_THROW(grid.SetColCount(TStringGrid::MaxCount + 1), Exception);
    // A refused call leaves the shape as it was.
    EXPECT_EQ(vcl_testing::GridRowCount(grid), 5);
    EXPECT_EQ(grid.ColCount(), 5);
    // One column, then none of it may be fixed.
    grid.SetFixedCols(0);
    // The same count that was refused above while a column was fixed; unfixing first is what makes
    // it valid.
    grid.SetColCount(1);
    EXPECT_THROW(grid.SetFixedCols(1), Exception);
    EXPECT_EQ(grid.FixedCols(), 0);
}

} // namespace
