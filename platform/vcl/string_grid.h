// SPDX-License-Identifier: MIT
#pragma once

// A grid of text cells, addressed by column, then row. The fixed rows and
// columns are drawn as header cells; the user can select cells, not edit
// them; grid lines are drawn. Every cell's text is drawn whole from the
// cell's top left, cut at its edge, never shortened with "...".

#include "platform/vcl/control.h"

#include <string>
#include <vector>

class TStringGrid : public TControl {
  public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // Cells[ACol][ARow]: the text of one cell, to read or to write; a const
    // grid's cells are only read. A cell outside the grid reads as "" and
    // takes nothing.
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
    class TConstCell {
      public:
        operator std::string() const { return grid_.Cell(col_, row_); }

      private:
        friend class TStringGrid;
        TConstCell(const TStringGrid& Grid, int ACol, int ARow)
            : grid_(Grid), col_(ACol), row_(ARow) {}
        const TStringGrid& grid_;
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
    class TConstColumn {
      public:
        TConstCell operator[](int ARow) const { return {grid_, col_, ARow}; }

      private:
        friend class TStringGrid;
        TConstColumn(const TStringGrid& Grid, int ACol) : grid_(Grid), col_(ACol) {}
        const TStringGrid& grid_;
        int col_;
    };
    // Reached through the grid only: a copy would let the cells of a const
    // grid be written.
    class TCells {
      public:
        TCells(const TCells&) = delete;
        TCells& operator=(const TCells&) = delete;
        TColumn operator[](int ACol) { return {grid_, ACol}; }
        TConstColumn operator[](int ACol) const { return {grid_, ACol}; }

      private:
        friend class TStringGrid;
        explicit TCells(TStringGrid& Grid) : grid_(Grid) {}
        TStringGrid& grid_;
    };
    TCells Cells{*this};

    std::string Cell(int ACol, int ARow) const;
    void SetCell(int ACol, int ARow, const std::string& Text);

    // A count out of range, or fixed rows or columns that leave none that
    // scroll, raise an Exception. Qt's headers give at most one fixed row and
    // one fixed column.
    int ColCount() const { return colCount_; }
    void SetColCount(int ColCount);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int RowCount);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int FixedCols);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int FixedRows);

    // In pixels. A column's width is its cells' width, without the one-pixel
    // grid line that follows it on screen; a row's height holds its line.
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int Width);
    int DefaultColWidth() const { return defaultColWidth_; }
    // Sets the width of every column.
    void SetDefaultColWidth(int Width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int Height);

    static constexpr int MaxCount = 1024;
    static constexpr int MaxSize = 4096;

  private:
    void Resize(int ColCount, int RowCount, int FixedCols, int FixedRows);
    void ShowCell(int ACol, int ARow);
    void ShowSizes();

    int colCount_ = 0;
    int rowCount_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<std::string> cells_; // column by column
};
