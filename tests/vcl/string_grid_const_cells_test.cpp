// SPDX-License-Identifier: MIT
// A const grid's cells are read, never written: checked by the compiler.

#include "platform/vcl/string_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

template <class Grid>
concept CellsWritable = requires(Grid& grid) {
    grid.Cells[1][1] = std::string("x");
};

template <class Grid>
concept CellsReadable = requires(Grid& grid) {
    std::string(grid.Cells[1][1]);
};

// A copy of the cells of a const grid would hold the grid writable.
template <class Grid>
concept CellsCopyable = requires(Grid& grid) {
    std::remove_cvref_t<decltype(grid.Cells)>(grid.Cells);
};

template <class Grid>
concept ColumnWritable = requires(Grid& grid) {
    { grid.Cells[1] } -> std::same_as<TStringGrid::TColumn>;
};

static_assert(CellsWritable<TStringGrid>);
static_assert(CellsReadable<TStringGrid>);
static_assert(!CellsWritable<const TStringGrid>);
static_assert(CellsReadable<const TStringGrid>);
static_assert(!CellsCopyable<const TStringGrid>);
static_assert(!ColumnWritable<const TStringGrid>);

TEST(StringGridConstCells, AConstGridReadsWhatWasWritten) {
    TStringGrid grid(nullptr);
    const TStringGrid& view = grid;
    grid.Cells[2][3] = "0541";
    EXPECT_EQ(std::string(view.Cells[2][3]), "0541");
    EXPECT_EQ(std::string(view.Cells[3][2]), "");
    EXPECT_EQ(std::string(view.Cells[-1][0]), ""); // outside the grid
    grid.Cells[2][3] = "";
    EXPECT_EQ(std::string(view.Cells[2][3]), "");
}

} // namespace
