// SPDX-License-Identifier: MIT
// The second reference of Korvel's start-up benchmark: Korvel's window with
// its controls made in plain Qt, with no layer and no form description: the
// same place, size, title length and font, the grid of twelve columns with a
// header row and four rows, the text box and the button. Against it the
// benchmark shows what the layer itself costs.

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Korvel in plain Qt"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    window.move(184, 155);
    window.resize(736, 359);

    auto* memo = new QPlainTextEdit(&window);
    memo->setGeometry(0, 152, 721, 121);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const int widths[] = {40, 44, 45, 52, 37, 40, 37, 37, 67, 70, 84, 147};
    auto* grid = new QTableWidget(4, 12, &window);
    grid->setGeometry(0, 0, 721, 145);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->horizontalHeader()->setFixedHeight(24);
    for (int col = 0; col < 12; ++col) {
        grid->setHorizontalHeaderItem(col, new QTableWidgetItem(QString()));
        grid->horizontalHeader()->resizeSection(col, widths[col]);
    }

    auto* button = new QPushButton(QStringLiteral("ReadAPI"), &window);
    button->setGeometry(304, 288, 75, 25);
    window.show();
    return QApplication::exec();
}
