// SPDX-License-Identifier: MIT
#include "platform/vcl/string_grid.h"

#include "platform/vcl/exception.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/grid_cell_delegate.h"
#include "platform/vcl/qt/grid_cell_text.h"
#include "platform/vcl/qt/grid_header_view.h"
#include "platform/vcl/qt/widget.h"
#include "platform/vcl/sysutils.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// Shows a grid of texts in a Qt table whose cells are the ones that scroll and whose headers are
// the fixed row and column. The texts and widths are kept here, and reads come from them, not from
// Qt. A change of counts goes through Resize, which repacks the texts and fills the table anew; a
// change of one text or width is stored first, then shown by ShowCell or ShowSizes.
QHeaderView* NewHeader(Qt::Orientation Orientation) {
    auto* header = new GridHeaderView(Orientation);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(0);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    // Stretched, the last column would fill the view instead of keeping its width from colWidths_.
    header->setStretchLastSection(false);
    return header;
}

QTableWidget* NewTable(QWidget* Parent) {
    auto* table = new QTableWidget(Parent);
    table->setHorizontalHeader(NewHeader(Qt::Horizontal));
    table->setVerticalHeader(NewHeader(Qt::Vertical));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setShowGrid(true);
    table->setCornerButtonEnabled(false);
    table->setWordWrap(false);
    // The view does not take ownership of a delegate set on it.
    table->setItemDelegate(new GridCellDelegate(table));
    // Tab moves to the next control, not to the next cell.
    table->setTabKeyNavigation(false);
    return table;
}

// The flags leave out ItemIsEditable. The table or header that the item is set on owns it from
// then on.
QTableWidgetItem* NewItem(const std::string& Text) {
    auto* item = new QTableWidgetItem(ToQString(Text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Both bounds are allowed values. With one fixed column, SetColCount(1) raises "ColCount must be
// from 2 to 1024".
void CheckRange(const char* What, int Value, int Low, int High) {
    if (Value < Low || Value > High) {
        throw Exception(std::string(What) + " must be from " + IntToStr(Low) + " to " +
                        IntToStr(High));
    }
}

} // namespace

TStringGrid::TStringGrid(TComponent* AOwner)
    : TControl(AOwner, HoldWidget(NewTable(WidgetOf(TWinControl::OwnerWidget(AOwner))))) {
    // The counts are still 0, so there is nothing to carry over: 25 empty texts, of which Qt's
    // table holds 4 by 4.
    Resize(5, 5, 1, 1);
}

TStringGrid::~TStringGrid() = default;

std::string TStringGrid::Cell(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= colCount_ || ARow < 0 || ARow >= rowCount_) {
        return {};
    }
    // Column by column: with 5 rows, column 2, row 3 is at 2 * 5 + 3 = 13.
    return cells_[static_cast<std::size_t>(ACol * rowCount_ + ARow)];
}

void TStringGrid::SetCell(int ACol, int ARow, const std::string& Text) {
    if (ACol < 0 || ACol >= colCount_ || ARow < 0 || ARow >= rowCount_) {
        return;
    }
    cells_[static_cast<std::size_t>(ACol * rowCount_ + ARow)] = Text;
    ShowCell(ACol, ARow);
}

void TStringGrid::SetColCount(int ColCount) {
    CheckRange("ColCount", ColCount, fixedCols_ + 1, MaxCount);
    Resize(ColCount, rowCount_, fixedCols_, fixedRows_);
}

void TStringGrid::SetFixedCols(int FixedCols) {
    // One column must be left to scroll, so a grid of a single column takes only 0 here.
    CheckRange("FixedCols", FixedCols, 0, std::min(1, colCount_ - 1));
    Resize(colCount_, rowCount_, FixedCols, fixedRows_);
}

int TStringGrid::ColWidths(int ACol) const {
    if (ACol < 0 || ACol >= colCount_) {
        return 0;
    }
    return colWidths_[static_cast<std::size_t>(ACol)];
}

void TStringGrid::SetColWidths(int ACol, int Width) {
    CheckRange("a column", ACol, 0, colCount_ - 1);
    CheckRange("a width", Width, 0, MaxSize);
    // Reached only after both checks, so a call that raises changes nothing.
    colWidths_[static_cast<std::size_t>(ACol)] = Width;
    ShowSizes();
}

// Checks no range itself; its callers do. Texts inside both the old and the new size are kept,
// those cut off are lost, and a column that is removed and added again is back at the default
// width.
void TStringGrid::Resize(int ColCount, int RowCount, int FixedCols, int FixedRows) {
    std::vector<std::string> cells(static_cast<std::size_t>(ColCount * RowCount));
    for (int col = 0; col < std::min(ColCount, colCount_); ++col) {
        for (int row = 0; row < std::min(RowCount, rowCount_); ++row) {
            // The two indexes step by different row counts, so rowCount_ and colCount_ must keep
            // their old values until the loops are done.
            cells[static_cast<std::size_t>(col * RowCount + row)] =
                std::move(cells_[static_cast<std::size_t>(col * rowCount_ + row)]);
        }
    }
    cells_ = std::move(cells);
    colWidths_.resize(static_cast<std::size_t>(ColCount), DefaultColWidth);
    colCount_ = ColCount;
    rowCount_ = RowCount;
    fixedCols_ = FixedCols;
    fixedRows_ = FixedRows;

    // Qt's table holds the cells that scroll; its headers the fixed ones.
    auto* table = static_cast<QTableWidget*>(WidgetOf(Widget()));
    // A change of the fixed counts moves every text's place: with FixedCols going from 1 to 0,
    // column 1 moves from Qt's column 0 to its column 1. So the old items go first.
    table->clear();
    table->setColumnCount(colCount_ - fixedCols_);
    table->setRowCount(rowCount_ - fixedRows_);
    table->horizontalHeader()->setVisible(fixedRows_ == 1);
    table->verticalHeader()->setVisible(fixedCols_ == 1);
    for (int col = 0; col < colCount_; ++col) {
        for (int row = 0; row < rowCount_; ++row) {
            const bool fixed = col < fixedCols_ || row < fixedRows_;
            // A header section without an item would show Qt's own number, so fixed cells get one
            // even when empty.
            if (fixed || !Cell(col, row).empty()) {
                ShowCell(col, row);
            }
        }
    }
    ShowSizes();
}

// Into Qt's table, whose cells GridCellDelegate draws (qt/grid_cell_delegate.cpp)
// and whose header row GridHeaderView (qt/grid_header_view.cpp).
void TStringGrid::ShowCell(int ACol, int ARow) {
    auto* table = static_cast<QTableWidget*>(WidgetOf(Widget()));
    const std::string& text = cells_[static_cast<std::size_t>(ACol * rowCount_ + ARow)];
    const int col = ACol - fixedCols_;
    const int row = ARow - fixedRows_;
    if (col < 0 && row < 0) {
        return; // the corner has no place in Qt's headers
    }
    // With one fixed row and column, cell (3, 0) is the header of Qt's column 2 and cell (3, 2) is
    // its item at row 1, column 2. Qt takes the row first.
    if (row < 0) {
        table->setHorizontalHeaderItem(col, NewItem(text));
    } else if (col < 0) {
        table->setVerticalHeaderItem(row, NewItem(text));
    } else if (QTableWidgetItem* item = table->item(row, col)) {
        item->setText(ToQString(text));
    } else {
        table->setItem(row, col, NewItem(text));
    }
}

void TStringGrid::ShowSizes() {
    auto* table = static_cast<QTableWidget*>(WidgetOf(Widget()));
    QHeaderView* columns = table->horizontalHeader();
    QHeaderView* rows = table->verticalHeader();
    for (int col = fixedCols_; col < colCount_; ++col) {
        // The section includes the grid line that the stored width leaves out: 64 becomes 65.
        columns->resizeSection(col - fixedCols_,
                               colWidths_[static_cast<std::size_t>(col)] + GridLineWidth);
    }
    if (fixedCols_ == 1) {
        rows->setFixedWidth(colWidths_[0] + GridLineWidth);
    }
    // RowHeight already includes the line, so nothing is added.
    rows->setDefaultSectionSize(RowHeight);
    columns->setFixedHeight(RowHeight);
}
