// SPDX-License-Identifier: MIT
// The grid as the user works it, in a shown window: tabbed into, its current
// cell shows the style's focus frame; clicks select cells, only ever a
// block of cells next to each other, as the classic grid's range selection
// does; nothing the user does edits a cell.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/string_grid.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/plain_cell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

using Place = std::pair<int, int>; // ACol, ARow of the grid

// A button and a 5 by 5 grid with a fixed row, no fixed column, and text in
// every cell that scrolls, in a shown window; the button has the focus.
class GridUser : public testing::Test {
  protected:
    // Both controls get the form as owner and parent, and the fixture never deletes them itself.
    // Tab orders 0 and 1 put the grid right after the button, so one Tab from the focused button
    // reaches it.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 500, 300);
        button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(8, 250, 75, 25);
        button->SetTabOrder(0);
        grid = new TStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 400, 200);
        grid->SetTabOrder(1);
        grid->SetFixedCols(0);
        // Rows start at 1 because row 0 is fixed. The text makes sure that each scrolling cell has
        // a Qt item, which Selected() relies on: selectedItems() lists only cells that have one.
        for (int col = 0; col < 5; ++col) {
            for (int row = 1; row < 5; ++row) {
                grid->Cells[col][row] = std::to_string(col) + "," + std::to_string(row);
            }
        }
        table = QtTableOf(*grid);
        // The window must be active before the button is given the focus, as keyboard focus
        // belongs to a widget of the active window.
        ASSERT_TRUE(vcl_testing::ShowActive(*form));
        QtButtonOf(*button)->setFocus();
        QApplication::processEvents();
    }

    // Qt takes row then column and does not count the fixed row, so place {1, 2} is model index
    // (1, 1). This works for scrolling cells only: row 0 would become row -1, an invalid index
    // with an empty rectangle.
    QRect CellRect(Place P) const {
        return table->visualRect(table->model()->index(P.second - 1, P.first));
    }
    // Pending events are handled first, so that a change of focus or selection has reached the
    // table before its viewport is drawn and the cell cut out.
    QImage CellImage(Place P) const {
        QApplication::processEvents();
        return table->viewport()->grab().toImage().copy(CellRect(P));
    }

    // Sends one event straight to the viewport at the cell's middle. The button that causes the
    // event is the left one in each case, but the buttons still held are none on a release, as Qt
    // reports it for a real mouse.
    void MouseTo(QEvent::Type Type, Place P, Qt::KeyboardModifiers Modifiers) const {
        const QPoint at = CellRect(P).center();
        const Qt::MouseButtons held =
            Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(Type, at, table->viewport()->mapToGlobal(at), Qt::LeftButton, held,
                          Modifiers);
        QApplication::sendEvent(table->viewport(), &event);
    }
    // sendEvent delivers at once, so the selection can be read as soon as this returns.
    void Click(Place P, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) const {
        MouseTo(QEvent::MouseButtonPress, P, Modifiers);
        MouseTo(QEvent::MouseButtonRelease, P, Modifiers);
    }

    // Turns Qt's selection back into grid places, the reverse of CellRect: the column stays, as
    // none is fixed, and the row gains one for the fixed row.
    std::set<Place> Selected() const {
        std::set<Place> places;
        for (const QTableWidgetItem* item : table->selectedItems()) {
            places.insert({item->column(), item->row() + 1});
        }
        return places;
    }

    // The cells selected fill a rectangle of the grid.
    static bool OneBlock(const std::set<Place>& Cells) {
        // Nothing selected does not count as a block, so a click that clears the selection fails
        // the check.
        if (Cells.empty()) {
            return false;
        }
        // Start values beyond any place in this 5 by 5 grid, so the first cell sets all four
        // bounds.
        int left = 1024, right = -1, top = 1024, bottom = -1;
        for (const auto& [col, row] : Cells) {
            left = std::min(left, col);
            right = std::max(right, col);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
        // The places in a set are distinct, so they fill their bounding rectangle just when their
        // count equals its area. {1, 1} and {3, 3} alone span 3 x 3 = 9 cells but are 2, so they
        // are no block.
        return Cells.size() == static_cast<std::size_t>((right - left + 1) * (bottom - top + 1));
    }

    std::unique_ptr<TForm> form;
    TButton* button = nullptr;
    TStringGrid* grid = nullptr;
    QTableWidget* table = nullptr;
};

TEST_F(GridUser, TabbedIntoTheCurrentCellShowsAFocusFrame) {
    const Place current{1, 2};
    const Place other{2, 2};
    // Both pictures are taken while the button still has the focus; they are what the later ones
    // are compared with.
    const QImage currentBefore = CellImage(current);
    const QImage otherBefore = CellImage(other);

    ASSERT_EQ(vcl_testing::PressTab(), table);
    // NoUpdate moves the current cell without selecting it, so a selection's highlight cannot
    // account for the changed pixels.
    table->setCurrentCell(current.second - 1, current.first, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(Selected().empty());

    EXPECT_NE(DifferingPixels(CellImage(current), currentBefore), 0);
    // A neighbour in the same row stays as it was, so the change belongs to the current cell and
    // not to the whole table gaining the focus.
    EXPECT_EQ(DifferingPixels(CellImage(other), otherBefore), 0);
}

TEST_F(GridUser, ClicksSelectOnlyABlockOfCellsNextToEachOther) {
    const struct {
        const char* name;
        Place place;
        Qt::KeyboardModifiers modifiers;
    } steps[] = {
        {"a click", {1, 1}, Qt::NoModifier},
        {"a Ctrl-click on a cell away from it", {3, 3}, Qt::ControlModifier},
        {"a Shift-click", {4, 4}, Qt::ShiftModifier},
        {"a click", {0, 2}, Qt::NoModifier},
        {"a Ctrl-click on a cell away from it", {4, 1}, Qt::ControlModifier},
    };
    // The steps share one grid without a reset, because Ctrl and Shift act on the selection that
    // the step before left. After a plain click the selection must be that cell alone; with a
    // modifier, any block that holds the clicked cell will do.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Click(step.place, step.modifiers);
        const std::set<Place> selected = Selected();
        EXPECT_TRUE(selected.count(step.place) == 1);
        EXPECT_TRUE(OneBlock(selected)) << testing::PrintToString(selected);
        if (step.modifiers == Qt::NoModifier) {
            EXPECT_EQ(selected, std::set<Place>{step.place});
        }
    }
}

// The classic grid's columns keep their widths: a drag on a column's edge in
// the header row moves nothing.
TEST_F(GridUser, DraggingAColumnsEdgeInTheHeaderLeavesItsWidth) {
    QHeaderView* header = table->horizontalHeader();
    const int before = table->columnWidth(0);
    // The last pixel of section 0, where a Qt header whose sections the user may resize would take
    // hold of the edge.
    const QPoint edge(header->sectionViewportPosition(0) + header->sectionSize(0) - 1,
                      header->height() / 2);
    const QPoint dragged = edge + QPoint(30, 0);
    const auto send = [&](QEvent::Type Type, QPoint At, Qt::MouseButtons Held) {
        QMouseEvent event(Type, At, header->viewport()->mapToGlobal(At), Qt::LeftButton, Held,
                          Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &event);
    };
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    // A real drag arrives in steps, so a move of 10 pixels comes before the full 30.
    send(QEvent::MouseMove, edge + QPoint(10, 0), Qt::LeftButton);
    send(QEvent::MouseMove, dragged, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, dragged, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(table->columnWidth(0), before);
    // Qt's width includes the grid line, the grid's own does not: hence the 1.
    EXPECT_EQ(grid->ColWidths(0) + 1, before);
}

// The classic grid's header row is no button: a click on it, even on a
// column's middle, selects nothing and leaves the cell selected before.
TEST_F(GridUser, AClickInTheHeaderRowSelectsNothing) {
    const Place before{1, 2};
    Click(before);
    ASSERT_EQ(Selected(), std::set<Place>{before});
    QHeaderView* header = table->horizontalHeader();
    // Column 3 is away from the selected cell and column 1 is its own, so neither a moved
    // selection nor one grown to the whole column would go unnoticed.
    for (const int col : {3, 1}) {
        SCOPED_TRACE(col);
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        }
        QApplication::processEvents();
        EXPECT_EQ(Selected(), std::set<Place>{before});
    }
}

TEST_F(GridUser, NeitherADoubleClickNorTypingEditsACell) {
    const Place place{2, 3};
    Click(place);
    // Qt sends a double-click in place of the second press, so the full order is press, release,
    // double-click, release, the first two coming from Click.
    MouseTo(QEvent::MouseButtonDblClick, place, Qt::NoModifier);
    MouseTo(QEvent::MouseButtonRelease, place, Qt::NoModifier);
    // A typed character, F2 and Return are keys that can open an editor in Qt's item views,
    // depending on edit triggers and platform. Only X carries a text, as it would from a keyboard.
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_F2, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? "x" : "");
        QApplication::sendEvent(table, &press);
    }
    QApplication::processEvents();
    // Qt's default editor for a text cell is a QLineEdit below the table, and findChild searches
    // the children at all depths.
    EXPECT_EQ(table->findChild<QLineEdit*>(), nullptr); // no editor opened
    EXPECT_EQ(std::string(grid->Cells[place.first][place.second]), "2,3");
    EXPECT_EQ(table->item(place.second - 1, place.first)->text(), QStringLiteral("2,3"));
    EXPECT_EQ(Selected(), (std::set<Place>{place}));
}

} // namespace
