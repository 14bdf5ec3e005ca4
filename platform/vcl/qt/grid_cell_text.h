// SPDX-License-Identifier: MIT
#pragma once

// How the grid draws a cell's text, the fixed cells' included: as the classic
// grid does, from a small inset at the cell's top left, on one line, cut at
// the cell's edge and never shortened with an ellipsis. Qt's own drawing
// elides and takes the style's margins, so that a text that the form's
// column was made wide enough for shows cut short.

#include <QPalette>
#include <QStyle>

class QColor;
class QFont;
class QPainter;
class QRect;
class QString;

// The gap between a cell's edge and its text, left and top, in pixels.
inline constexpr int GridCellInset = 2;
// Each row and column of the grid ends in a grid line of this width.
inline constexpr int GridLineWidth = 1;

// Draws `Text` into the cell `Cell` (without its grid line).
void DrawGridCellText(QPainter& Painter, const QRect& Cell, const QFont& Font, const QColor& Color,
                      const QString& Text);

// The palette's group for a cell drawn in `State`: disabled, or active or
// inactive as its window is.
QPalette::ColorGroup GridCellColorGroup(QStyle::State State);
