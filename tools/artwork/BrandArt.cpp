/*
 * Paints the brand pictures of the top bar and the splash screen onto transparent canvases from
 * Canvas. The three top-bar pictures share BarHeight and the stripes from DrawFootStripes. The
 * logos and the splash reuse the same chequer and wordmark helpers, so their shapes match. The
 * leaning chequer and the splash's sash save and restore the painter around their transforms, so
 * later steps draw in plain canvas coordinates.
 */
#include "BrandArt.h"

#include "Canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int BarHeight = 74;

// The two stripes along the foot of every top-bar picture.
void DrawFootStripes(QPainter& painter, int width)
{
    // Ink fills rows 63 to 66 and accent fills rows 69 and 70, leaving rows 67, 68 and those below
    // transparent. Any change here moves the join between the logos and the tile.
    painter.fillRect(QRect(0, 63, width, 4), Brand::Ink);
    painter.fillRect(QRect(0, 69, width, 2), Brand::Accent);
}

// A chequer leaning forward like the wordmark, its foot at the bottom of area.
void DrawLeaningChequer(QPainter& painter, const QRectF& area, qreal cell)
{
    painter.save();
    // The origin moves to the area's bottom left so the shear pivots on the foot. With x' = x -
    // 0.25y and y negative upward, a 40-pixel-high area has its top edge pushed 10 pixels right
    // while the foot stays in place.
    painter.translate(area.left(), area.bottom());
    painter.shear(-0.25, 0);
    DrawChequer(painter, QRectF(0, -area.height(), area.width(), area.height()), cell, Brand::Dark,
                Qt::white);
    // The outline is stroked after the chequer so it lies over the cells' outer edges.
    painter.setPen(QPen(Brand::Dark, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, -area.height(), area.width(), area.height()));
    painter.restore();
}

void DrawWordmark(QPainter& painter, const QPointF& baseline, int pixelSize, const QColor& colour)
{
    painter.setFont(WordmarkFont(pixelSize));
    painter.setPen(colour);
    painter.drawText(baseline, QStringLiteral("Varlix"));
}
} // namespace

QImage DrawLeftLogo()
{
    QImage image = NewCanvas(308, BarHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawFootStripes(painter, image.width());
    // This gives 5 by 4 cells of 10 pixels. Leaning, the top right corner reaches x 82, short of
    // the wordmark at 86.
    DrawLeaningChequer(painter, QRectF(22, 12, 50, 40), 10);
    DrawWordmark(painter, QPointF(86, 46), 38, Brand::Ink);
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(10);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(caption);
    painter.setPen(Brand::Accent);
    // The caption sits between the wordmark baseline at 46 and the ink stripe starting at row 63.
    painter.drawText(QPointF(90, 58), QStringLiteral("LIVE TIMING DISPLAY"));
    return image;
}

QImage DrawRightLogo()
{
    QImage image = NewCanvas(151, BarHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawFootStripes(painter, image.width());
    // The run name's row above (the label reaches 144 pixels into the logo)
    // stays clear; the icon and mode label row keeps its left 105 pixels free.
    painter.setPen(QPen(Brand::Ink, 1));
    // A half-pixel x centres the 1-pixel pen on one pixel column, so antialiasing keeps the line
    // sharp.
    painter.drawLine(QPointF(8.5, 38), QPointF(8.5, 59));
    // This gives 3 by 3 cells of 8 pixels. The lean moves the top edge 6 pixels right, to x 140,
    // still inside the 151-pixel width.
    DrawLeaningChequer(painter, QRectF(110, 36, 24, 24), 8);
    return image;
}

QImage DrawFillerTile()
{
    QImage image = NewCanvas(15, BarHeight);
    QPainter painter(&image);
    DrawFootStripes(painter, image.width());
    return image;
}

QImage DrawSplash()
{
    QImage image = NewCanvas(697, 361);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    // The half-pixel offset and the one-pixel-smaller size keep the antialiased card inside the
    // 697 by 361 canvas.
    card.addRoundedRect(QRectF(0.5, 0.5, 696, 360), 24, 24);
    QLinearGradient ground(0, 0, 0, 361);
    ground.setColorAt(0, Brand::Ink.lighter(135));
    ground.setColorAt(1, Brand::Ink.darker(140));
    painter.fillPath(card, ground);
    // Everything painted after this, the sash included, is cut to the rounded card.
    painter.setClipPath(card);

    // A chequered sash across the left part of the card.
    painter.save();
    // The sash starts off the canvas to the left and rises to the right, and the clip trims what
    // overhangs the card. Its chequer is 21 by 3 cells of 20, with a 4-pixel gap before the accent
    // band.
    painter.translate(-120, 345);
    painter.rotate(-38);
    DrawChequer(painter, QRectF(0, 0, 420, 60), 20, Brand::Dark, Qt::white);
    painter.fillRect(QRectF(0, 64, 420, 8), Brand::Accent);
    painter.restore();

    DrawWordmark(painter, QPointF(262, 178), 96, Qt::white);
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(30);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(subtitle);
    painter.setPen(Brand::Accent);
    painter.drawText(QPointF(272, 222), QStringLiteral("MONITOR"));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Brand::Paper);
    painter.drawRoundedRect(QRectF(437, 268, 240, 36), 6, 6);
    return image;
}
