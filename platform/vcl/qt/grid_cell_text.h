// SPDX-License-Identifier: MIT
#pragma once

// How the grid draws a cell's text, the fixed cells' included: as the classic
// grid does, from a small inset at the cell's top left, on one line, cut at
// the cell's edge and never shortened with an ellipsis. Qt's own drawing
// elides and takes the style's margins, so that a text that the form's
// column was made wide enough for shows cut short.

#include <QHeaderView>
#include <QStyledItemDelegate>

class QPainter;

// The gap between a cell's edge and its text, left and top, in pixels.
inline constexpr int GridCellInset = 2;
// Each row and column of the grid ends in a grid line of this width.
inline constexpr int GridLineWidth = 1;

// Draws `Text` into the cell `Cell` (without its grid line).
void DrawGridCellText(QPainter& Painter, const QRect& Cell, const QFont& Font, const QColor& Color,
                      const QString& Text);

// The cells that scroll: their background, selection and focus as the
// style draws them, then the text.
class GridCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
};

// The fixed row or column: each section as the style draws a header's
// background, then the text.
class GridHeaderView : public QHeaderView {
  public:
    explicit GridHeaderView(Qt::Orientation Orientation, QWidget* Parent = nullptr);

  protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const override;
    // The size that the grid gave the section, never one measured from its
    // text: the grid sets every size itself, and Qt would measure the text in
    // bold, loading a face that nothing draws.
    QSize sectionSizeFromContents(int LogicalIndex) const override;
};
