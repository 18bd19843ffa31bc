#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

class QPainter;

// The brand's colours, shared by every picture.
namespace Brand {
inline const QColor Ink{0x1b, 0x2f, 0x4e};    // deep blue of the wordmark
inline const QColor Accent{0xf2, 0x8c, 0x28}; // orange of the stripes
inline const QColor Paper{0xf7, 0xf8, 0xfa};  // light ground behind texts
inline const QColor Dark{0x20, 0x20, 0x20};   // black squares of chequers
} // namespace Brand

// A fully transparent picture of the given size, ready to paint on.
QImage NewCanvas(int width, int height);

// Fills area with a chequer of square cells, starting with a first-coloured cell
// at its top left.
void DrawChequer(QPainter& painter, const QRectF& area, qreal cell, const QColor& first,
                 const QColor& second);

// The bold italic face of the "Varlix" wordmark at a pixel size.
QFont WordmarkFont(int pixelSize);
