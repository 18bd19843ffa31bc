/*
 * Draws the flags on a pole and the placeholder picture, each on a 128 by 96 transparent canvas.
 * DrawFlagWith holds the shared order of steps. The caller's lambda paints the cloth, then come
 * the light and shadow folds and the cloth's edge. The pole comes last, so it covers the cloth's
 * left end. Plain flags fill the cloth with one colour and edge it in a darker shade, while the
 * finish flag clips a chequer to the cloth.
 */
#include "FlagArt.h"

#include "Canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int FlagWidth = 128;
constexpr int FlagHeight = 96;

QPainterPath WavingCloth()
{
    QPainterPath cloth;
    // The cloth starts at x 17, the pole's right edge, and ends at 121. The bottom edge repeats
    // the top's wave 58 pixels lower, running back towards the pole.
    cloth.moveTo(17, 10);
    cloth.cubicTo(50, -2, 82, 24, 121, 10);
    cloth.lineTo(121, 68);
    cloth.cubicTo(82, 82, 50, 56, 17, 68);
    cloth.closeSubpath();
    return cloth;
}

void DrawPole(QPainter& painter)
{
    // The gradient runs across the pole's 7-pixel width and is lightest in the middle, so the pole
    // looks round.
    QLinearGradient metal(10, 0, 17, 0);
    metal.setColorAt(0, QColor(0x5a, 0x5a, 0x5a));
    metal.setColorAt(0.5, QColor(0xc8, 0xc8, 0xc8));
    metal.setColorAt(1, QColor(0x4a, 0x4a, 0x4a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(10, 6, 7, 88), 2, 2);
    painter.setBrush(QColor(0x8a, 0x8a, 0x8a));
    // The knob is centred on the pole, since x 13.5 is the middle of 10 to 17.
    painter.drawEllipse(QPointF(13.5, 6), 5, 5);
}

// Light and shadow across the folds of the cloth.
void DrawFolds(QPainter& painter, const QPainterPath& cloth)
{
    // These are translucent bands laid over whatever cloth was painted, so one set of folds serves
    // every colour and the chequer.
    QLinearGradient folds(17, 0, 121, 0);
    folds.setColorAt(0.0, QColor(0, 0, 0, 50));
    folds.setColorAt(0.3, QColor(255, 255, 255, 60));
    folds.setColorAt(0.6, QColor(0, 0, 0, 40));
    folds.setColorAt(0.9, QColor(255, 255, 255, 45));
    folds.setColorAt(1.0, QColor(0, 0, 0, 30));
    painter.fillPath(cloth, folds);
}

template <typename PaintCloth>
QImage DrawFlagWith(PaintCloth paintCloth, const QColor& edge)
{
    QImage image = NewCanvas(FlagWidth, FlagHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath cloth = WavingCloth();
    paintCloth(painter, cloth);
    DrawFolds(painter, cloth);
    painter.strokePath(cloth, QPen(edge, 1.5));
    DrawPole(painter);
    return image;
}
} // namespace

QImage DrawFlag(const QColor& cloth)
{
    return DrawFlagWith(
        [&cloth](QPainter& painter, const QPainterPath& path) { painter.fillPath(path, cloth); },
        cloth.darker(160));
}

QImage DrawFinishFlag()
{
    return DrawFlagWith(
        [](QPainter& painter, const QPainterPath& path) {
            painter.save();
            painter.setClipPath(path);
            // The rectangle runs 104 pixels from the pole edge to the cloth's end and 84 pixels
            // down, covering all of the waving cloth. That gives 8 columns and 7 rows of 13, which
            // the clip trims to the cloth.
            DrawChequer(painter, QRectF(17, 0, 104, 84), 13, Brand::Dark, Qt::white);
            painter.restore();
        },
        Brand::Dark);
}

QImage DrawEmptyImage()
{
    QImage image = NewCanvas(FlagWidth, FlagHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line(0xa8, 0xa8, 0xa8);
    painter.setPen(QPen(line, 2));
    painter.setBrush(QColor(0xee, 0xee, 0xee));
    // A 2-pixel frame sits 4 pixels in from each side, and the sun and hills below it use the
    // frame's line colour.
    painter.drawRoundedRect(QRectF(4, 4, 120, 88), 6, 6);

    painter.setPen(Qt::NoPen);
    painter.setBrush(line);
    painter.drawEllipse(QPointF(88, 30), 9, 9);
    QPainterPath hills;
    hills.moveTo(16, 78);
    hills.lineTo(46, 40);
    hills.lineTo(68, 64);
    hills.lineTo(82, 50);
    hills.lineTo(112, 78);
    hills.closeSubpath();
    painter.drawPath(hills);
    return image;
}
