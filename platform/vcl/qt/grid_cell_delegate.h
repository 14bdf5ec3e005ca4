// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

// The grid's cells that scroll: their background, selection and focus as the
// style draws them, then the text as the classic grid draws it
// (grid_cell_text.h).
class GridCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
};
