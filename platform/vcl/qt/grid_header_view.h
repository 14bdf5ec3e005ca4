// SPDX-License-Identifier: MIT
#pragma once

#include <QHeaderView>

// The grid's fixed row or column: each section as the style draws a header's
// background, then the text as the classic grid draws it (grid_cell_text.h).
class GridHeaderView : public QHeaderView {
  public:
    using QHeaderView::QHeaderView;

  protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const override;
    // The size that the grid gave the section, never one measured from its
    // text: the grid sets every size itself, and Qt would measure the text in
    // bold, loading a face that nothing draws.
    QSize sectionSizeFromContents(int LogicalIndex) const override;
};
