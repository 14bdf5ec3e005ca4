// The floor of Korvel's start-up benchmark: the least a Qt program does to
// show one empty window of Korvel's size.

#include "platform/vcl/probe/first_show.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(736, 359);
    QuitOnFirstShow(PrintShownTime);
    window.show();
    return QApplication::exec();
}
