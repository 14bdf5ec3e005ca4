// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/read_back.h"

#include "platform/vcl/qt/convert.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <QHeaderView>
#include <QTextBlock>
#include <QTextDocument>

namespace vcl_testing {

int MemoLineCount(const TMemo& Memo) {
    // Each added line is followed by a line break, so the document's last
    // block is empty and no line; text that the user typed may lack it.
    const QTextDocument* document = QtEditOf(Memo)->document();
    const int blocks = document->blockCount();
    return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

std::string MemoLine(const TMemo& Memo, int Index) {
    if (Index < 0 || Index >= MemoLineCount(Memo)) {
        return {};
    }
    return FromQString(QtEditOf(Memo)->document()->findBlockByNumber(Index).text());
}

void ClearMemo(TMemo& Memo) {
    QtEditOf(Memo)->clear();
}

int GridRowCount(const TStringGrid& Grid) {
    // Qt's table holds the rows that scroll; its header the fixed one.
    return QtTableOf(Grid)->rowCount() + GridFixedRows(Grid);
}

int GridFixedRows(const TStringGrid& Grid) {
    return QtTableOf(Grid)->horizontalHeader()->isHidden() ? 0 : 1;
}

bool ShowsIn(const TControl& Control, const TForm& Form) {
    const QWidget* window = QtWindowOf(Form);
    const QWidget* widget = WidgetOf(Control.Widget());
    return window->isAncestorOf(widget) && widget->isVisibleTo(window);
}

} // namespace vcl_testing
