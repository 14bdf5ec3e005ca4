// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/grid_header_view.h"

#include "platform/vcl/qt/grid_cell_text.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

// Paints the sections of the grid's fixed row or column and answers size requests with the sizes
// already set. paintSection fills the style option itself, has the style draw the background from
// it, and leaves the text to DrawGridCellText, with a colour group taken from the same state.
QSize GridHeaderView::sectionSizeFromContents(int LogicalIndex) const {
    const int along = sectionSize(LogicalIndex);
    return orientation() == Qt::Horizontal ? QSize(along, height()) : QSize(width(), along);
}

void GridHeaderView::paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const {
    if (!Rect.isValid()) {
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = Rect;
    option.section = LogicalIndex;
    option.orientation = orientation();
    if (isEnabled()) {
        option.state |= QStyle::State_Enabled;
    }
    if (window()->isActiveWindow()) {
        option.state |= QStyle::State_Active;
    }
    option.state |= QStyle::State_Raised;
    const int first = 0;
    const int last = count() - 1;
    // The position is about where the section stands on screen, which its logical index does not
    // tell once sections are moved.
    const int place = visualIndex(LogicalIndex);
    // A lone section is first and last at once, so this case is tested before the other two.
    if (first == last) {
        option.position = QStyleOptionHeader::OnlyOneSection;
    } else if (place == first) {
        option.position = QStyleOptionHeader::Beginning;
    } else if (place == last) {
        option.position = QStyleOptionHeader::End;
    } else {
        option.position = QStyleOptionHeader::Middle;
    }
    // CE_HeaderSection is the background alone; the style's label is a separate element and is not
    // asked for.
    style()->drawControl(QStyle::CE_HeaderSection, &option, Painter, this);

    // A section holds its cell and the grid line after it.
    const QRect cell = Rect.adjusted(0, 0, -GridLineWidth, -GridLineWidth);
    const QString text = model() != nullptr
                             ? model()->headerData(LogicalIndex, orientation()).toString()
                             : QString();
    DrawGridCellText(*Painter, cell, font(),
                     palette().color(GridCellColorGroup(option.state), QPalette::ButtonText), text);
}
