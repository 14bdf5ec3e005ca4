// SPDX-License-Identifier: MIT
#pragma once

// What a grid cell must show, drawn plainly: the cell as it looked empty,
// and on it the whole text from 2 pixels in at its top left, on one line,
// cut where the cell ends. A text shortened with "...", or placed by a
// style's margins, looks different.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <string>

inline QImage PlainCell(const QImage& Blank, const QFont& Font, const QColor& Color,
                        const QString& Text) {
    QImage cell = Blank.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&cell);
    painter.setClipRect(cell.rect());
    painter.setFont(Font);
    painter.setPen(Color);
    painter.drawText(QPoint(2, 2 + QFontMetrics(Font).ascent()), Text);
    return cell;
}

// The number of pixels in which two cells of the same size differ.
inline int DifferingPixels(const QImage& A, const QImage& B) {
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) {
        return a.width() * a.height() + b.width() * b.height();
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}
