#pragma once

#include "platform/gui/TColor.h"

#include <Qt>

// Which lines a grid pen draws: between columns, between rows, both or none.
// For the outline of the active cell any effect but geNone draws the outline.
enum class TOvcGridEffect { geNone, geVertical, geHorizontal, geBoth };

// One pen of the grid. Lines are drawn one pixel wide in NormalColor;
// SecondColor is kept for layouts and dialogs only.
struct TOvcGridPen
{
    TOvcGridEffect Effect = TOvcGridEffect::geBoth;
    Qt::PenStyle Style = Qt::SolidLine;
    TColor NormalColor = Colors::clSilver;
    TColor SecondColor = Colors::clSilver;

    bool operator==(const TOvcGridPen&) const = default;
};

// The lines of a table: NormalGrid between data cells, LockedGrid around the
// header row and the locked columns, and the outline of the active cell while
// the table has the focus and while it has not. The outline is never drawn on
// a display-only table.
struct TOvcGridPenSet
{
    TOvcGridPen NormalGrid;
    TOvcGridPen LockedGrid{TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlack, Colors::clBlack};
    TOvcGridPen CellWhenFocused{TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlack,
                                Colors::clBlack};
    TOvcGridPen CellWhenUnfocused{TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clGray,
                                  Colors::clGray};

    bool operator==(const TOvcGridPenSet&) const = default;
};
