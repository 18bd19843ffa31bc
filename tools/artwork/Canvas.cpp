/*
 * Shared drawing helpers for the artwork: a blank transparent canvas, a chequer filler and the
 * wordmark font.
 */
#include "Canvas.h"

#include <QPainter>

#include <cmath>

QImage NewCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is filled before anything is painted.
    image.fill(Qt::transparent);
    return image;
}

void DrawChequer(QPainter& painter, const QRectF& area, qreal cell, const QColor& first,
                 const QColor& second)
{
    // Rounding up adds a partial last cell when the area is not a whole number of cells. For an
    // 84-high area with 13-pixel cells, 7 rows are drawn and the clip cuts the last one.
    const int columns = static_cast<int>(std::ceil(area.width() / cell));
    const int rows = static_cast<int>(std::ceil(area.height() / cell));
    painter.save();
    // IntersectClip keeps any clip the caller already set, such as a flag's cloth outline.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            painter.setBrush((row + column) % 2 == 0 ? first : second);
            painter.drawRect(
                QRectF(area.left() + column * cell, area.top() + row * cell, cell, cell));
        }
    }
    painter.restore();
}

QFont WordmarkFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    return font;
}
