// SPDX-License-Identifier: MIT
// How the grid draws its cells' texts, looked at in the pixels that it draws:
// whole from a 2-pixel inset, cut at the cell's edge, never shortened with
// "...", in the fixed row and column as in the cells that scroll. Cells are
// found from their widths as set, each followed by its grid line.

#include "platform/vcl/string_grid.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "tests/support/plain_cell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleOptionHeader>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int RowHeight = 24; // the grid's default, its grid line included

// A grid of 4 columns and the 5 rows that every grid has, with one fixed
// column and one fixed row. Column 2 is just as
// wide as the inset and " BeginH" need, which a style's margins would cut;
// columns 0 and 1 are narrower than "4294967295".
class GridDrawing : public testing::Test {
  protected:
    void SetUp() override {
        grid.SetColCount(4);
        table = QtTableOf(grid);
        fitting = 2 + QFontMetrics(table->font()).horizontalAdvance(QStringLiteral(" BeginH"));
        widths = {30, 31, fitting, 40};
        for (int col = 0; col < 4; ++col) {
            grid.SetColWidths(col, widths[static_cast<std::size_t>(col)]);
        }
        table->resize(400, 200);
        table->show();
        QApplication::processEvents();
    }

    // Where column `col` (not the fixed one) starts in the header and in the
    // cells that scroll.
    int Left(int col) const {
        int x = 0;
        for (int c = 1; c < col; ++c) {
            x += widths[static_cast<std::size_t>(c)] + 1;
        }
        return x;
    }
    // The cell ACol, ARow as drawn now, cut from the widget that draws it.
    QImage Cell(int col, int row) const {
        const int width = widths[static_cast<std::size_t>(col)];
        if (row == 0) {
            return table->horizontalHeader()->grab().toImage().copy(Left(col), 0, width,
                                                                    RowHeight - 1);
        }
        if (col == 0) {
            return table->verticalHeader()->grab().toImage().copy(0, (row - 1) * RowHeight, width,
                                                                  RowHeight - 1);
        }
        return table->viewport()->grab().toImage().copy(Left(col), (row - 1) * RowHeight, width,
                                                        RowHeight - 1);
    }
    QColor TextColor(int col, int row) const {
        return col == 0 || row == 0
                   ? table->horizontalHeader()->palette().color(QPalette::ButtonText)
                   : table->palette().color(QPalette::Text);
    }

    TStringGrid grid{nullptr};
    QTableWidget* table = nullptr;
    int fitting = 0;
    std::vector<int> widths;
};

TEST_F(GridDrawing, EveryCellShowsItsWholeTextFromTheInsetCutAtItsEdge) {
    struct Case {
        int col;
        int row;
        std::string text;
    };
    const Case cases[] = {
        {1, 0, "4294967295"}, // fixed row, wider than the cell
        {2, 0, " BeginH"},    // fixed row, just fits
        {0, 1, "4294967295"}, // fixed column, wider
        {1, 1, "4294967295"}, // scrolls, wider
        {2, 2, " BeginH"},    // scrolls, just fits
        {3, 2, "FAT32(LBA Address Mode)"},
    };
    std::vector<QImage> blank;
    for (const Case& c : cases) {
        blank.push_back(Cell(c.col, c.row));
    }
    // Column 2, row 1 stays empty: what is cut of the text of column 1 never
    // shows there.
    const QImage besideTheWider = Cell(2, 1);
    for (const Case& c : cases) {
        grid.Cells[c.col][c.row] = c.text;
    }
    EXPECT_EQ(DifferingPixels(Cell(2, 1), besideTheWider), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text + " in column " + std::to_string(c.col) + ", row " +
                     std::to_string(c.row));
        const QString text = QString::fromLatin1(c.text.c_str());
        const QImage expected = PlainCell(blank[i], table->font(), TextColor(c.col, c.row), text);
        EXPECT_NE(DifferingPixels(expected, blank[i]), 0); // the text shows at all
        EXPECT_EQ(DifferingPixels(Cell(c.col, c.row), expected), 0);
    }
}

TEST_F(GridDrawing, ASelectedCellsTextIsInTheHighlightedTextColour) {
    // Column 2, row 2 of the grid is Qt's cell 1, 1.
    table->setCurrentCell(1, 1);
    ASSERT_TRUE(table->selectionModel()->isSelected(table->model()->index(1, 1)));
    QApplication::processEvents();
    const QImage blank = Cell(2, 2);
    grid.Cells[2][2] = " BeginH";
    const QColor highlighted = table->palette().color(QPalette::HighlightedText);
    ASSERT_NE(highlighted, table->palette().color(QPalette::Text));
    const QImage expected = PlainCell(blank, table->font(), highlighted, QStringLiteral(" BeginH"));
    EXPECT_NE(DifferingPixels(expected, blank), 0);
    EXPECT_EQ(DifferingPixels(Cell(2, 2), expected), 0);
}

TEST_F(GridDrawing, ColumnsAreAsWideAsSetPlusTheirGridLine) {
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(grid.ColWidths(col), widths[static_cast<std::size_t>(col)]) << col;
    }
    EXPECT_TRUE(table->showGrid());
    EXPECT_EQ(table->verticalHeader()->width(), 31); // the fixed column
    EXPECT_EQ(table->columnWidth(0), 32);
    EXPECT_EQ(table->columnWidth(1), fitting + 1);
    EXPECT_EQ(table->columnViewportPosition(2), 32 + fitting + 1);
}

// Styles other than Fusion draw a header section by its place in the row or
// column of sections (the first's edge and the last's differ from the
// middle ones'): the style is told each section's place as Qt's own header
// tells it.
class SectionPlaces : public QProxyStyle {
  public:
    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override {
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(Option);
            header != nullptr && Element == CE_HeaderSection) {
            auto& seen = header->orientation == Qt::Horizontal ? columns : rows;
            seen[header->section] = header->position;
        }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
    }
    mutable std::map<int, QStyleOptionHeader::SectionPosition> columns;
    mutable std::map<int, QStyleOptionHeader::SectionPosition> rows;
};

TEST(GridHeaders, EachSectionIsDrawnAsTheFirstMiddleOrLastOrTheOnlyOne) {
    using Places = std::map<int, QStyleOptionHeader::SectionPosition>;
    constexpr auto First = QStyleOptionHeader::Beginning;
    constexpr auto Middle = QStyleOptionHeader::Middle;
    constexpr auto Last = QStyleOptionHeader::End;
    constexpr auto Only = QStyleOptionHeader::OnlyOneSection;
    const struct {
        int cols;
        Places columns; // the fixed row's sections, by the columns that scroll
    } cases[] = {
        {5, {{0, First}, {1, Middle}, {2, Middle}, {3, Last}}},
        {3, {{0, First}, {1, Last}}},
        {2, {{0, Only}}},
    };
    // The fixed column's sections, by the four rows that scroll.
    const Places rowHeads{{0, First}, {1, Middle}, {2, Middle}, {3, Last}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " columns");
        SectionPlaces style;
        TStringGrid grid(nullptr);
        grid.SetColCount(c.cols);
        QTableWidget* table = QtTableOf(grid);
        table->horizontalHeader()->setStyle(&style);
        table->verticalHeader()->setStyle(&style);
        table->resize(400, 200);
        table->show();
        QApplication::processEvents();
        table->horizontalHeader()->grab();
        table->verticalHeader()->grab();
        EXPECT_EQ(style.columns, c.columns);
        EXPECT_EQ(style.rows, rowHeads);
        table->horizontalHeader()->setStyle(nullptr);
        table->verticalHeader()->setStyle(nullptr);
    }
}

} // namespace
