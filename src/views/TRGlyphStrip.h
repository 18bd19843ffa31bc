#pragma once

#include <QPixmap>

// The picture source of the tables' glyph cells: Count square glyphs side by
// side, of which the first ActiveCount can be shown.
struct TRGlyphStrip
{
    QPixmap Bitmap;
    int Count = 0;
    int ActiveCount = 0;
};
