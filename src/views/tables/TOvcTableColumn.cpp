#include "views/tables/TOvcTableColumn.h"

#include "views/tables/TOvcTable.h"

#include <algorithm>

TOvcTableColumn::TOvcTableColumn(TOvcTable& Owner, int Id, int Width)
    : table(Owner)
    , columnId(Id)
    , width(Width)
{}

TOvcTableColumn::~TOvcTableColumn() = default;

void TOvcTableColumn::SetColumnObject(std::unique_ptr<TRExtraColumnSettings> Obj)
{
    columnObject = std::move(Obj);
}

std::unique_ptr<TRExtraColumnSettings> TOvcTableColumn::TakeColumnObject()
{
    return std::move(columnObject);
}

TOvcTCString* TOvcTableColumn::StringCell() const
{
    return dynamic_cast<TOvcTCString*>(defaultCell.get());
}

TOvcTCGlyph* TOvcTableColumn::GlyphCell() const
{
    return dynamic_cast<TOvcTCGlyph*>(defaultCell.get());
}

void TOvcTableColumn::SetDefaultCell(std::unique_ptr<TOvcTableCell> Cell)
{
    defaultCell = std::move(Cell);
    table.ApplyColumnLook(*this);
}

void TOvcTableColumn::SetWidth(int Value)
{
    width = std::clamp(Value, 0, TableLimits::MostColumnWidth);
    table.ApplyColumnLook(*this);
}

void TOvcTableColumn::SetHidden(bool Value)
{
    hidden = Value;
    table.ApplyColumnLook(*this);
}
