#pragma once

#include "views/tables/TOvcTableCell.h"
#include "views/tables/TRExtraColumnSettings.h"

#include <memory>

class TOvcTable;

// One column of a TOvcTable. Its identity, object and cell stay with it when
// the user moves it to another position. Only the table creates columns.
class TOvcTableColumn
{
public:
    TOvcTableColumn(const TOvcTableColumn&) = delete;
    TOvcTableColumn& operator=(const TOvcTableColumn&) = delete;
    ~TOvcTableColumn();

    // Which data the column shows; any value.
    int ColumnId() const { return columnId; }
    void SetColumnId(int Id) { columnId = Id; }

    // The column owns its object and frees it with itself; nothing when none.
    TRExtraColumnSettings* ColumnObject() const { return columnObject.get(); }
    // Frees the object held before.
    void SetColumnObject(std::unique_ptr<TRExtraColumnSettings> Obj);
    // Takes the object back: the column holds none and frees nothing.
    std::unique_ptr<TRExtraColumnSettings> TakeColumnObject();

    // The cell that gives the column's cells their look; nothing when none
    // (such a column paints its background only).
    TOvcTableCell* DefaultCell() const { return defaultCell.get(); }
    // The default cell when it is a text cell, else nothing.
    TOvcTCString* StringCell() const;
    // The default cell when it is a glyph cell, else nothing.
    TOvcTCGlyph* GlyphCell() const;
    // Frees the cell held before and repaints the column.
    void SetDefaultCell(std::unique_ptr<TOvcTableCell> Cell);

    // Pixels, from 0 to TableLimits::MostColumnWidth; kept while the column
    // is hidden.
    int Width() const { return width; }
    void SetWidth(int Value);

    bool Hidden() const { return hidden; }
    void SetHidden(bool Value);

private:
    friend class TOvcTable;
    TOvcTableColumn(TOvcTable& Owner, int Id, int Width);

    TOvcTable& table;
    int columnId;
    std::unique_ptr<TRExtraColumnSettings> columnObject;
    std::unique_ptr<TOvcTableCell> defaultCell;
    int width;
    bool hidden = false;
};
