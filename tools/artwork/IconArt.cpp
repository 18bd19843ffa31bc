/*
 * Draws the status glyph strip and the two connection icons from small shape helpers. Glyphs
 * builds the ten glyph painters once. Their order in the array is their position in the strip, so
 * it must stay in line with the numbering IconArt.h lists. DrawGlyphStrip moves and clips each
 * painter into its own 16-pixel cell, so every painter draws in coordinates from 0 to 16.
 */
#include "IconArt.h"

#include "Canvas.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <functional>

namespace {
constexpr int GlyphSize = 16;
const QColor Rising(0x1e, 0xa0, 0x3c);
const QColor Falling(0xd6, 0x28, 0x28);
const QColor Neutral(0x50, 0x50, 0x50);
const QColor Marker(0x2a, 0x5d, 0xb0);

QPolygonF UpArrow()
{
    // The tip is at the top centre, with a head 14 wide and a shaft 6 wide, all inside the
    // 16-pixel cell with one pixel spare on each side.
    return QPolygonF({{8, 1}, {15, 8}, {11, 8}, {11, 15}, {5, 15}, {5, 8}, {1, 8}});
}

void FillShape(QPainter& painter, const QPolygonF& shape, const QColor& colour)
{
    // The outline is a darker shade of the fill colour.
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    painter.drawPolygon(shape);
}

void StrokeLines(QPainter& painter, const QColor& colour, std::initializer_list<QLineF> lines)
{
    // Round caps extend each line by half the 2.5-pixel width at both ends.
    painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& line : lines)
        painter.drawLine(line);
}

using GlyphPainter = std::function<void(QPainter&)>;

const std::array<GlyphPainter, 10>& Glyphs()
{
    // This function-local static is built on the first call and reused on every later one.
    static const std::array<GlyphPainter, 10> glyphs{
        [](QPainter& p) {
            p.setPen(QPen(Neutral, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(8, 8), 5, 5);
        },
        [](QPainter& p) { FillShape(p, UpArrow(), Rising); },
        [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Neutral);
            p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
        },
        [](QPainter& p) {
            // Mirrors the up arrow top to bottom: y becomes 16 - y, so the tip at y 1 moves to y
            // 15.
            const QPolygonF down = QTransform(1, 0, 0, -1, 0, GlyphSize).map(UpArrow());
            FillShape(p, down, Falling);
        },
        [](QPainter& p) { FillShape(p, QPolygonF(QRectF(3, 3, 10, 10)), Marker); },
        [](QPainter& p) {
            FillShape(p, QPolygonF({{8, 1}, {15, 8}, {8, 15}, {1, 8}}), Brand::Accent);
        },
        [](QPainter& p) {
            StrokeLines(p, Neutral, {{8, 2, 8, 14}, {2, 8, 14, 8}});
        },
        [](QPainter& p) {
            StrokeLines(p, Falling, {{3, 3, 13, 13}, {3, 13, 13, 3}});
        },
        [](QPainter&) {},
        [](QPainter& p) {
            FillShape(p, QPolygonF({{4, 2}, {14, 8}, {4, 14}}), Marker);
        },
    };
    return glyphs;
}
} // namespace

QImage DrawGlyphStrip()
{
    const auto& glyphs = Glyphs();
    // Ten cells of 16 give a strip of 160 by 16.
    QImage image = NewCanvas(GlyphSize * static_cast<int>(glyphs.size()), GlyphSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        painter.save();
        // The translate puts index 3 at x 48, and the clip keeps strokes from spilling into the
        // neighbouring cells.
        painter.translate(GlyphSize * static_cast<int>(index), 0);
        painter.setClipRect(0, 0, GlyphSize, GlyphSize);
        glyphs[index](painter);
        // Restoring drops this cell's transform and clip before the next cell is drawn.
        painter.restore();
    }
    return image;
}

QImage DrawConnectedIcon()
{
    QImage image = NewCanvas(32, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Rising.darker(140), 1));
    // Two green rounded squares are joined by a bar. The bar is drawn first so the squares cover
    // its ends.
    painter.setBrush(Rising);
    // Drawn in the left 22 pixels: the mode label starts 24 pixels right of
    // the icon's left edge.
    painter.drawRect(QRectF(8, 6.5, 6, 3));
    painter.drawRoundedRect(QRectF(0.5, 3.5, 9, 9), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(12.5, 3.5, 9, 9), 2.5, 2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The white dots sit at the centres of the squares: 0.5 + 4.5 and 12.5 + 4.5.
    painter.drawEllipse(QPointF(5, 8), 1.8, 1.8);
    painter.drawEllipse(QPointF(17, 8), 1.8, 1.8);
    return image;
}

QImage DrawNotConnectedIcon()
{
    QImage image = NewCanvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Falling.darker(140), 1));
    painter.setBrush(Falling);
    // A radius of 7 around (8, 8) spans 1 to 15, leaving room for the outline inside the 16-pixel
    // canvas.
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    StrokeLines(painter, Qt::white, {{5, 5, 11, 11}, {5, 11, 11, 5}});
    return image;
}
