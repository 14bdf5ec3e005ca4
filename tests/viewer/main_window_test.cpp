// SPDX-License-Identifier: MIT
#include "platform/vcl/application.h"
#include "platform/vcl/testing/main_form.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"
#include "tests/viewer/grid_rows.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// The window as the start-up builds it, from TFORM1.
class MainWindow : public testing::Test {
  protected:
    // googletest runs this before each case. The form is created but not shown, so cases that
    // depend on the frame, the focus or what is visible call ShowActive themselves. A failed
    // assertion here skips the body of the case, though TearDown still runs.
    void SetUp() override {
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a case may free the form itself as long as it
        // also sets Form1 to null.
        delete Form1;
        Form1 = nullptr;
    }
};

TEST_F(MainWindow, ComponentsAreCreatedInStoredOrderAndBoundByName) {
    EXPECT_EQ(Form1->Owner(), Application);
    EXPECT_EQ(Form1->Name(), "Form1");
    // Fatal, because the lines below index all four components.
    ASSERT_EQ(Form1->ComponentCount(), 4);
    EXPECT_EQ(Form1->Components(0), Form1->Memo1);
    EXPECT_EQ(Form1->Components(1), Form1->StringGrid1);
    EXPECT_EQ(Form1->Components(2), Form1->btnAPI);
    EXPECT_EQ(Form1->Components(3), Form1->OpenFileDlg);
    EXPECT_EQ(Form1->Memo1->Name(), "Memo1");
    EXPECT_EQ(Form1->OpenFileDlg->Name(), "OpenFileDlg");
    EXPECT_TRUE(Form1->btnAPI->OnClick);
}

TEST_F(MainWindow, TheWindowIsPlacedAndSizedAsStored) {
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    QWidget* window = QtWindowOf(*Form1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvel (2009-2010)"));
    EXPECT_EQ(window->frameGeometry(), QRect(184, 155, 736, 359));
    // The client area is what the frame leaves of the outer size.
    const QMargins frame(window->geometry().left() - 184, window->geometry().top() - 155,
                         184 + 736 - 1 - window->geometry().right(),
                         155 + 359 - 1 - window->geometry().bottom());
    // QRect's right and bottom are the last pixels inside, hence the - 1 above: the stored outer
    // edges are 184 + 736 - 1 = 919 and 155 + 359 - 1 = 513. A border of 4 pixels on each side
    // would leave a width of 728.
    EXPECT_EQ(window->width(), 736 - frame.left() - frame.right());
    EXPECT_EQ(window->height(), 359 - frame.top() - frame.bottom());
    // The form's own Width and Height are the outer size, frame included, unlike those of the Qt
    // widget.
    EXPECT_EQ(Form1->Width(), 736);
    EXPECT_EQ(Form1->Height(), 359);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(window->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button)); // clBtnFace
}

TEST_F(MainWindow, ControlsAreWhereStoredInTheFormsFont) {
    EXPECT_EQ(QtEditOf(*Form1->Memo1)->geometry(), QRect(0, 152, 721, 121));
    EXPECT_EQ(QtButtonOf(*Form1->btnAPI)->geometry(), QRect(304, 288, 75, 25));
    EXPECT_EQ(QtButtonOf(*Form1->btnAPI)->text(), QStringLiteral("ReadAPI"));
    // Only the grid's place is compared here; its size is checked once the client area has been
    // set to that of the design.
    EXPECT_EQ(QtTableOf(*Form1->StringGrid1)->pos(), QPoint(0, 0));
    EXPECT_EQ(QtTableOf(*Form1->StringGrid1)->layoutDirection(), Qt::LeftToRight);

    // "MS Sans Serif" at 11 pixels; where it is missing, drawn in Liberation
    // Sans, which has its metrics, or else in the system's sans.
    const auto installed = [](const char* Face) {
        return QFontDatabase::families().contains(QString::fromLatin1(Face), Qt::CaseInsensitive);
    };
    // QFontInfo tells which installed family this request ends up with, and that is the last
    // resort below.
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    sans.setFamily(QStringLiteral("sans-serif"));
    const QString family = installed("MS Sans Serif")     ? QStringLiteral("MS Sans Serif")
                           : installed("Liberation Sans") ? QStringLiteral("Liberation Sans")
                                                          : QFontInfo(sans).family();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             QtWindowOf(*Form1), QtEditOf(*Form1->Memo1), QtTableOf(*Form1->StringGrid1),
             QtButtonOf(*Form1->btnAPI)}) {
        SCOPED_TRACE(widget->metaObject()->className());
        // QFont gives the family asked for, whichever one is drawn; QFontInfo, further down, gives
        // the one that was found. Both are checked, so a substitute must not replace the stored
        // name.
        EXPECT_EQ(widget->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), 11);
        // Regular: the stored style is the empty set.
        EXPECT_FALSE(widget->font().bold());
        EXPECT_FALSE(widget->font().italic());
        EXPECT_EQ(QFontInfo(widget->font()).family(), family);
    }
}

TEST_F(MainWindow, TheGridHasTwelveColumnsFiveRowsAHeaderRowAndNoCellFilled) {
    TStringGrid* grid = Form1->StringGrid1;
    EXPECT_EQ(grid->ColCount(), 12);
    // The form's grid counts its header row, but Qt's table holds that row as its horizontal
    // header: 5 rows here are 4 in the table.
    EXPECT_EQ(vcl_testing::GridRowCount(*grid), 5);
    EXPECT_EQ(vcl_testing::GridFixedRows(*grid), 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    QTableWidget* table = QtTableOf(*grid);
    // The window has not been shown, so isVisible() would be false for both headers; isVisibleTo()
    // tells whether they would show along with the table.
    EXPECT_TRUE(table->horizontalHeader()->isVisibleTo(table));
    EXPECT_FALSE(table->verticalHeader()->isVisibleTo(table));
    ASSERT_EQ(table->columnCount(), 12);
    ASSERT_EQ(table->rowCount(), 4);
    for (int col = 0; col < 12; ++col) {
        // Qt's column holds the cell and the grid line after it.
        const int width = grid_rows::StoredWidths[static_cast<std::size_t>(col)];
        EXPECT_EQ(grid->ColWidths(col), width) << col;
        EXPECT_EQ(table->columnWidth(col), width + 1) << col;
        EXPECT_EQ(table->horizontalHeaderItem(col)->text(), QString()) << col;
        for (int row = 0; row < 5; ++row) {
            // The column comes first in Cells. Row 0 is the header row, rows 1 to 4 are Qt's rows
            // 0 to 3.
            EXPECT_EQ(std::string(grid->Cells[col][row]), "");
        }
    }
}

TEST_F(MainWindow, AtTheDesignSizeAllColumnsAndRowsShowWithoutScrolling) {
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    // The client area of the design, whatever frame this desktop draws.
    ASSERT_TRUE(vcl_testing::ResizeClient(*Form1, 728, 325));
    QTableWidget* table = QtTableOf(*Form1->StringGrid1);
    // The measurements below mean something only at this size, so another size ends the case.
    ASSERT_EQ(table->size(), QSize(721, 145));
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    // The left edge plus the width is the first pixel past the column, so it may equal the
    // viewport's width. The stored widths add up to 700, and 12 grid lines make it 712 of the
    // grid's 721 pixels.
    const int lastColumn = table->columnViewportPosition(11) + table->columnWidth(11);
    const int lastRow = table->rowViewportPosition(3) + table->rowHeight(3);
    EXPECT_EQ(table->columnViewportPosition(0), 0);
    EXPECT_LE(lastColumn, table->viewport()->width());
    EXPECT_EQ(table->rowViewportPosition(0), 0);
    EXPECT_LE(lastRow, table->viewport()->height());
}

TEST_F(MainWindow, TheWindowIsTheMainFormUntilItIsFreed) {
    EXPECT_TRUE(vcl_testing::RunEndsWhenClosed(*Form1));
    delete Form1;
    // Without this, TearDown would delete the form a second time.
    Form1 = nullptr;
    EXPECT_TRUE(vcl_testing::RunReturnsAtOnce());
}

TEST_F(MainWindow, TheTextBoxIsEmpty) {
    // An empty box counts as 0 lines, although a Qt text document holds one empty block even then.
    EXPECT_EQ(vcl_testing::MemoLineCount(*Form1->Memo1), 0);
    EXPECT_TRUE(QtEditOf(*Form1->Memo1)->toPlainText().isEmpty());
}

TEST_F(MainWindow, TheTextBoxFirstHasTheFocusThenTabGoesToTheGridToTheButton) {
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    // The first control in the tab order takes the focus as the window opens.
    EXPECT_EQ(QApplication::focusWidget(), QtEditOf(*Form1->Memo1));
    // Sets the starting point again, so that the Tab steps are judged on their own even if the
    // check above has failed. The third step closes the circle.
    QtEditOf(*Form1->Memo1)->setFocus();
    EXPECT_EQ(vcl_testing::PressTab(), QtTableOf(*Form1->StringGrid1));
    EXPECT_EQ(vcl_testing::PressTab(), QtButtonOf(*Form1->btnAPI));
    EXPECT_EQ(vcl_testing::PressTab(), QtEditOf(*Form1->Memo1));
}

TEST_F(MainWindow, TheDialogProposesTheImageNameAndNoDialogOpensAtStart) {
    EXPECT_EQ(Form1->OpenFileDlg->FileName, "mbr.bin");
    EXPECT_EQ(Form1->OpenFileDlg->Filter, "*.BIN");
    EXPECT_EQ(Form1->OpenFileDlg->InitialDir, "");
    EXPECT_EQ(Form1->OpenFileDlg->Title, "");
    ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    // Lets events queued by the showing run first, so that a dialog opened by one of them would be
    // seen.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The list includes hidden windows, hence the count of visible ones; the one expected is the
    // form. This also catches a window that is not modal.
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_EQ(
        std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }),
        1);
}

// Pixels of `Picture`, 32 * `Scale` square, that differ from the pixel of the
// 32 by 32 `Source` that they enlarge.
int Differing(const QImage& Picture, const QImage& Source, int Scale = 1) {
    // Both go to one format so that equal colours, alpha included, compare equal however each
    // image was stored. Callers check the sizes first, since pixel() must stay inside the image.
    const QImage a = Picture.convertToFormat(QImage::Format_ARGB32);
    const QImage b = Source.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < 32 * Scale; ++y) {
        for (int x = 0; x < 32 * Scale; ++x) {
            // Integer division takes each square back to its source pixel: at scale 4, (7, 12) is
            // compared with (1, 3).
            differing += a.pixel(x, y) != b.pixel(x / Scale, y / Scale) ? 1 : 0;
        }
    }
    return differing;
}

TEST_F(MainWindow, TheIconIsItsSourceOf32By32InSixteenColoursPixelForPixel) {
    // The program's icon is read with no image plugin (reading the source
    // below loads them): loading them all, and libjpeg, at start costs some
    // 2 % of its instructions to the first frame.
    std::ifstream maps("/proc/self/maps");
    // This has to come before any image is loaded in the process, because a plugin once loaded
    // stays listed in the maps.
    const std::string mapped((std::istreambuf_iterator<char>(maps)), {});
    EXPECT_EQ(mapped.find("/imageformats/"), std::string::npos);

    const QImage source(QStringLiteral(KORVEL_ICON_XPM));
    ASSERT_EQ(source.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            colours.insert(source.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GT(colours.size(), 2u);

    // The program's icon, compiled in, is that picture.
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // With this as the only size, the pixmap below is the stored picture and not one scaled from
    // another; the ratio 1.0 keeps it at 32 pixels on a high-density screen.
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage shown = icon.pixmap(QSize(32, 32), 1.0).toImage();
    ASSERT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(Differing(shown, source), 0);
    // Equal keys mean that the window uses the application's icon itself, not just one that looks
    // the same.
    EXPECT_EQ(QtWindowOf(*Form1)->windowIcon().cacheKey(), icon.cacheKey());

    // So is the desktop menu's PNG; at 64 and 128 pixels each of its
    // pixels is a square of 2 by 2 or 4 by 4.
    for (const int size : {32, 64, 128}) {
        SCOPED_TRACE(size);
        // One arg() fills both markers: 64 gives "/64x64/apps/korvel.png".
        const QString name = QStringLiteral(KORVEL_ICON_FOLDER "/%1x%1/apps/korvel.png").arg(size);
        const QImage menu(name);
        ASSERT_EQ(menu.size(), QSize(size, size));
        EXPECT_EQ(Differing(menu, source, size / 32), 0);
    }
}

} // namespace
