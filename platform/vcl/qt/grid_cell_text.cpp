// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/grid_cell_text.h"

#include <QFontMetrics>
#include <QPainter>

// Draws one line of text at a fixed inset, clipped to its cell, and picks the palette group for a
// cell's state.
void DrawGridCellText(QPainter& Painter, const QRect& Cell, const QFont& Font, const QColor& Color,
                      const QString& Text) {
    if (Text.isEmpty()) {
        return;
    }
    Painter.save();
    // Intersecting keeps the clip that the painter came with, so a cell scrolled half out of view
    // stays inside it.
    Painter.setClipRect(Cell, Qt::IntersectClip);
    Painter.setFont(Font);
    Painter.setPen(Color);
    // Drawn at a point, a text is neither wrapped nor elided.
    const QPoint baseline(Cell.left() + GridCellInset,
                          Cell.top() + GridCellInset + QFontMetrics(Font).ascent());
    // The point is the baseline's start, not the text's top: a cell at top 40 with an ascent of 11
    // has its baseline at 53.
    Painter.drawText(baseline, Text);
    Painter.restore();
}

QPalette::ColorGroup GridCellColorGroup(QStyle::State State) {
    if (!(State & QStyle::State_Enabled)) {
        return QPalette::Disabled;
    }
    return (State & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}
