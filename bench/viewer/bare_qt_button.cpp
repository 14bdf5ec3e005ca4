// SPDX-License-Identifier: MIT
// The floor of Korvel's start-up benchmark: the least Qt program that shows
// a window with text in it, one push button in a window of Korvel's place,
// size and title length. Like any window that draws text it pays Qt's font
// stack (fontconfig, the font database, matching), which an empty window
// never loads before it is shown.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt one button"));
    window.move(184, 155);
    window.resize(736, 359);
    auto* button = new QPushButton(QStringLiteral("ReadAPI"), &window);
    button->setGeometry(304, 288, 75, 25);
    window.show();
    return QApplication::exec();
}
