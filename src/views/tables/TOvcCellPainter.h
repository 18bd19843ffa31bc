#pragma once

#include "platform/gui/TColor.h"
#include "views/TRGlyphStrip.h"
#include "views/tables/TOvcCellAttributes.h"
#include "views/tables/TOvcGridPen.h"

#include <QFont>
#include <QStringView>

#include <utility>
#include <vector>

class QPainter;
class QRect;

// Draws the parts of one table cell. It keeps the fonts it has made, so that
// painting a table does not build a font per cell.
class TOvcCellPainter
{
public:
    // Fills Rect with Color and draws Grid's lines on its right and bottom
    // edges; returns the area inside the lines.
    QRect PaintBackground(QPainter& Painter, const QRect& Rect, TColor Color,
                          const TOvcGridPen& Grid) const;
    void PaintText(QPainter& Painter, const QRect& Area, QStringView Text,
                   const TOvcCellAttributes& Attributes, bool WordWrap);
    // Nothing for a number outside the strip's active glyphs.
    void PaintGlyph(QPainter& Painter, const QRect& Area, const TRGlyphStrip& Glyphs, int Glyph,
                    TOvcTblAdjust Adjust) const;
    // A one-pixel frame just inside Area.
    void PaintOutline(QPainter& Painter, const QRect& Area, const TOvcGridPen& Pen) const;

private:
    const QFont& FontFor(const TRFont& Font);

    std::vector<std::pair<TRFont, QFont>> fonts;
};
