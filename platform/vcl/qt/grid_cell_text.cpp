// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/grid_cell_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

void DrawGridCellText(QPainter& Painter, const QRect& Cell, const QFont& Font, const QColor& Color,
                      const QString& Text) {
    if (Text.isEmpty()) {
        return;
    }
    Painter.save();
    Painter.setClipRect(Cell, Qt::IntersectClip);
    Painter.setFont(Font);
    Painter.setPen(Color);
    // Drawn at a point, a text is neither wrapped nor elided.
    const QPoint baseline(Cell.left() + GridCellInset,
                          Cell.top() + GridCellInset + QFontMetrics(Font).ascent());
    Painter.drawText(baseline, Text);
    Painter.restore();
}

namespace {

QPalette::ColorGroup Group(QStyle::State State) {
    if (!(State & QStyle::State_Enabled)) {
        return QPalette::Disabled;
    }
    return (State & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

} // namespace

void GridCellDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                             const QModelIndex& Index) const {
    QStyleOptionViewItem option = Option;
    initStyleOption(&option, Index);
    const QString text = option.text;
    option.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
    const QPalette::ColorRole role =
        (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // Qt's table hands over the cell without its grid line.
    DrawGridCellText(*Painter, option.rect, option.font,
                     option.palette.color(Group(option.state), role), text);
}

GridHeaderView::GridHeaderView(Qt::Orientation Orientation, QWidget* Parent)
    : QHeaderView(Orientation, Parent) {
    setTextElideMode(Qt::ElideNone);
}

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
    const int place = visualIndex(LogicalIndex);
    if (first == last) {
        option.position = QStyleOptionHeader::OnlyOneSection;
    } else if (place == first) {
        option.position = QStyleOptionHeader::Beginning;
    } else if (place == last) {
        option.position = QStyleOptionHeader::End;
    } else {
        option.position = QStyleOptionHeader::Middle;
    }
    style()->drawControl(QStyle::CE_HeaderSection, &option, Painter, this);

    // A section holds its cell and the grid line after it.
    const QRect cell = Rect.adjusted(0, 0, -GridLineWidth, -GridLineWidth);
    const QString text = model() != nullptr
                             ? model()->headerData(LogicalIndex, orientation()).toString()
                             : QString();
    DrawGridCellText(*Painter, cell, font(),
                     palette().color(Group(option.state), QPalette::ButtonText), text);
}
