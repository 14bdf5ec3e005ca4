// SPDX-License-Identifier: MIT
// Korvel's window in a real X server (run under Xvfb, with Qt's xcb
// platform), after a read of the widest values that a row can hold: every
// cell of the grid, as the X server has it on screen, is the plain drawing
// of its whole text, from 2 pixels in at the cell's top left and cut at its
// edge. A cell shortened with "...", or whose text the style placed
// elsewhere, differs from it. The cells are found from the stored column
// widths, each followed by its grid line, and the grid's row height.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/hang_guard.h"
#include "tests/support/plain_cell.h"
#include "tests/support/scratch_folder.h"
#include "tests/viewer/grid_rows.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using grid_rows::Entry;
using grid_rows::Header;
using grid_rows::Row;
using grid_rows::StoredWidths;
using grid_rows::WidestEntries;

constexpr int RowHeight = 24; // the grid's default, its grid line included

std::vector<std::uint8_t> WidestImage() {
    std::vector<std::uint8_t> bytes(446, 0);
    for (const Entry& entry : WidestEntries) {
        bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
    }
    bytes.push_back(0x55);
    bytes.push_back(0xAA);
    return bytes;
}

// The grid's pixels as the X server has them.
QImage GridOnScreen(QWidget* window, QWidget* grid) {
    const QPoint origin = grid->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), origin.x(), origin.y(), grid->width(), grid->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Lets the window draw until two looks at the grid in a row agree (or the
// hang guard runs out, and the test fails on the grid as it is).
QImage SettledGrid(QWidget* window, QWidget* grid) {
    QImage last;
    const QDeadlineTimer deadline(HangGuard);
    while (!deadline.hasExpired()) {
        const QDeadlineTimer pause(100);
        while (!pause.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QImage now = GridOnScreen(window, grid);
        if (now == last) {
            return now;
        }
        last = now;
    }
    return last;
}

// Cell ACol, ARow in the grid's pixels: after the grid's frame, the header
// row, then the rows of the entries.
QRect CellPlace(int frame, int col, int row) {
    int x = frame;
    for (int c = 0; c < col; ++c) {
        x += StoredWidths[static_cast<std::size_t>(c)] + 1;
    }
    return {x, frame + row * RowHeight, StoredWidths[static_cast<std::size_t>(col)], RowHeight - 1};
}

TEST(RealWindowCells, AfterAReadOfTheWidestValuesEveryCellShowsItsWholeText) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ScratchFolder folder;
    const std::string path = folder.write("widest.bin", WidestImage());
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    QWidget* window = QtWindowOf(*Form1);
    QTableWidget* table = QtTableOf(*Form1->StringGrid1);
    EXPECT_EQ(QFontInfo(table->font()).family(), QStringLiteral("Liberation Sans"));
    const QImage blank = SettledGrid(window, table);
    ASSERT_FALSE(blank.isNull());

    {
        vcl_testing::ModalDriver driver;
        driver.ChooseFile(path);
        QtButtonOf(*Form1->btnAPI)->click();
        ASSERT_FALSE(driver.timedOut());
        ASSERT_TRUE(driver.done());
    }
    const QImage filled = SettledGrid(window, table);

    const int frame = table->frameWidth();
    const QColor headerText = table->horizontalHeader()->palette().color(QPalette::ButtonText);
    const QColor cellText = table->palette().color(QPalette::Text);
    for (int row = 0; row < 5; ++row) {
        const Row& texts = row == 0 ? Header : WidestEntries[row - 1].cells;
        for (int col = 0; col < 12; ++col) {
            const std::string& text = texts[static_cast<std::size_t>(col)];
            SCOPED_TRACE('"' + text + "\" in column " + std::to_string(col) + ", row " +
                         std::to_string(row));
            ASSERT_EQ(std::string(Form1->StringGrid1->Cells[col][row]), text);
            const QRect place = CellPlace(frame, col, row);
            const QImage expected =
                PlainCell(blank.copy(place), table->font(), row == 0 ? headerText : cellText,
                          QString::fromLatin1(text.c_str()));
            EXPECT_EQ(DifferingPixels(filled.copy(place), expected), 0);
        }
    }
    delete Form1;
    Form1 = nullptr;
}

} // namespace
