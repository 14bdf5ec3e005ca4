// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/grid_cell_delegate.h"

#include "platform/vcl/qt/grid_cell_text.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

// Paints a cell in two layers: the style draws the item with its text taken out, then
// DrawGridCellText puts the text on top in the palette colour that fits the cell's state.
void GridCellDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                             const QModelIndex& Index) const {
    QStyleOptionViewItem option = Option;
    // Fills the copy with the model's text and font for this index.
    initStyleOption(&option, Index);
    const QString text = option.text;
    // Left in, the text would be drawn by the style as well and show twice.
    option.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
    const QPalette::ColorRole role =
        (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // Qt's table hands over the cell without its grid line.
    DrawGridCellText(*Painter, option.rect, option.font,
                     option.palette.color(GridCellColorGroup(option.state), role), text);
}
