#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"
#include "views/tables/TOvcTblAdjust.h"

// The look of one table column's header cell and the column kind it shows;
// every column of a table view owns one as its column object.
class TRExtraColumnSettings
{
public:
    explicit TRExtraColumnSettings(int ColumnNumber)
        : columnNumber(ColumnNumber)
    {}
    virtual ~TRExtraColumnSettings() = default;
    TRExtraColumnSettings(const TRExtraColumnSettings&) = delete;
    TRExtraColumnSettings& operator=(const TRExtraColumnSettings&) = delete;

    // The column kind; equals the column's ColumnId.
    int ColumnNumber() const { return columnNumber; }
    void SetColumnNumber(int Value) { columnNumber = Value; }

    TOvcTblAdjust HeaderAdjust() const { return headerAdjust; }
    void SetHeaderAdjust(TOvcTblAdjust Value) { headerAdjust = Value; }

    // The header cell's background.
    TColor HeaderColor() const { return headerColor; }
    void SetHeaderColor(TColor Value) { headerColor = Value; }

    // Changed in place; its colour is the header's text colour. The next paint
    // of the header uses it.
    TRFont& HeaderFont() { return headerFont; }
    const TRFont& HeaderFont() const { return headerFont; }

private:
    TColor headerColor = Colors::clBtnFace;
    TRFont headerFont;
    TOvcTblAdjust headerAdjust = TOvcTblAdjust::otaDefault;
    int columnNumber;
};
