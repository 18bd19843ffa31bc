#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"
#include "views/TRGlyphStrip.h"
#include "views/tables/TOvcTblAdjust.h"

// The look of a column's cells: a text cell or a glyph cell. What a cell shows
// is never stored; the table asks its cell-data callback when it paints. A
// change made here in place shows at the table's next paint of the column.
class TOvcTableCell
{
public:
    virtual ~TOvcTableCell() = default;
    TOvcTableCell(const TOvcTableCell&) = delete;
    TOvcTableCell& operator=(const TOvcTableCell&) = delete;

    // Background.
    TColor Color = Colors::clWindow;
    TOvcTblAdjust Adjust = TOvcTblAdjust::otaDefault;

protected:
    TOvcTableCell() = default;
};

// Shows a text; the font's colour is the text colour.
class TOvcTCString final : public TOvcTableCell
{
public:
    TRFont Font;
    bool UseWordWrap = false;
};

// Shows glyph number n of the strip, at the strip's glyph size; numbers from
// Glyphs.ActiveCount on show nothing.
class TOvcTCGlyph final : public TOvcTableCell
{
public:
    TRGlyphStrip Glyphs;
};
