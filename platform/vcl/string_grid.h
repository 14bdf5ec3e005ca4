// SPDX-License-Identifier: MIT
#pragma once

// A grid of text cells, addressed by column, then row. The fixed row and
// column are drawn as header cells; the user can select cells, not edit
// them; grid lines are drawn. Every cell's text is drawn whole from the
// cell's top left, cut at its edge, never shortened with "...".

#include "platform/vcl/control.h"

#include <string>
#include <vector>

class TStringGrid : public TControl {
  public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // Cells[ACol][ARow]: the text of one cell, to read or to write. A cell
    // outside the grid reads as "" and takes nothing.
    class TCell {
      public:
        operator std::string() const { return grid_.Cell(col_, row_); }
        TCell& operator=(const std::string& Text) {
            grid_.SetCell(col_, row_, Text);
            return *this;
        }

      private:
        friend class TStringGrid;
        TCell(TStringGrid& Grid, int ACol, int ARow) : grid_(Grid), col_(ACol), row_(ARow) {}
        TStringGrid& grid_;
        int col_;
        int row_;
    };
    class TColumn {
      public:
        TCell operator[](int ARow) const { return {grid_, col_, ARow}; }

      private:
        friend class TStringGrid;
        TColumn(TStringGrid& Grid, int ACol) : grid_(Grid), col_(ACol) {}
        TStringGrid& grid_;
        int col_;
    };
    // Reached through the grid only.
    class TCells {
      public:
        TCells(const TCells&) = delete;
        TCells& operator=(const TCells&) = delete;
        TColumn operator[](int ACol) { return {grid_, ACol}; }

      private:
        friend class TStringGrid;
        explicit TCells(TStringGrid& Grid) : grid_(Grid) {}
        TStringGrid& grid_;
    };
    TCells Cells{*this};

    std::string Cell(int ACol, int ARow) const;
    void SetCell(int ACol, int ARow, const std::string& Text);

    // Five rows, the first of them fixed. A count out of range, or fixed
    // columns that leave none that scroll, raise an Exception. Qt's headers
    // give at most one fixed column.
    int ColCount() const { return colCount_; }
    void SetColCount(int ColCount);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int FixedCols);

    // In pixels. A column's width is its cells' width, without the one-pixel
    // grid line that follows it on screen; 64 until set. A row is 24 pixels
    // high, its line included.
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int Width);

    static constexpr int MaxCount = 1024;
    static constexpr int MaxSize = 4096;

  private:
    void Resize(int ColCount, int RowCount, int FixedCols, int FixedRows);
    void ShowCell(int ACol, int ARow);
    void ShowSizes();

    static constexpr int DefaultColWidth = 64;
    static constexpr int RowHeight = 24;

    int colCount_ = 0;
    int rowCount_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    std::vector<int> colWidths_;
    std::vector<std::string> cells_; // column by column
};
