#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"
#include "views/tables/TOvcTblAdjust.h"

// The look the table paints one cell with. The cell-attribute callback gets
// it filled from the cell's own look (for the header row: from the column's
// TRExtraColumnSettings) and may change any part of it.
struct TOvcCellAttributes
{
    // Face, size and styles; its colour is the text colour.
    TRFont Font;
    // Background.
    TColor Color = Colors::clWindow;
    TOvcTblAdjust Adjust = TOvcTblAdjust::otaDefault;
};
