/*
 * Converts between the font record that layouts keep and the QFont used to paint it. ToQFont caps
 * the size before painting, and FromQFont reads the size in points even from a font that was sized
 * in pixels.
 */
#include "platform/gui/TRFont.h"

#include <algorithm>

QFont TRFont::ToQFont() const
{
    QFont font(Name);
    // Size 0 or below leaves the size that QFont(Name) already has.
    if (Size > 0)
        font.setPointSize(std::min(Size, MostPaintedSize));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

TRFont TRFont::FromQFont(const QFont& Font, TColor Color)
{
    TRFont font;
    font.Name = Font.family();
    font.Color = Color;
    // pointSize() is -1 for a font sized in pixels, so pointSizeF() is rounded instead: 10.6 gives
    // 11.
    font.Size = Font.pointSize() > 0 ? Font.pointSize() : qRound(Font.pointSizeF());
    font.Bold = Font.bold();
    font.Italic = Font.italic();
    font.Underline = Font.underline();
    font.StrikeOut = Font.strikeOut();
    return font;
}
