// A second reference for Korvel's start-up benchmark: Korvel's four controls
// made in plain Qt, with no layer and no form description. Against it the
// benchmark shows what the layer itself costs.

#include "platform/vcl/probe/first_show.h"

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
    window.setWindowTitle(QStringLiteral("bare"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    window.resize(736, 359);
    auto* memo = new QPlainTextEdit(&window);
    memo->setGeometry(0, 152, 721, 121);
    auto* grid = new QTableWidget(4, 12, &window);
    grid->setGeometry(0, 0, 721, 145);
    grid->verticalHeader()->hide();
    auto* button = new QPushButton(QStringLiteral("ReadAPI"), &window);
    button->setGeometry(304, 288, 75, 25);
    QuitOnFirstShow(PrintShownTime);
    window.show();
    return QApplication::exec();
}
