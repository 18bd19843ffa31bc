/*
 * Stores a column's settings and, after each change of width, visibility or default cell, hands
 * the column to the owning table's ApplyColumnLook so the view follows. The column object and
 * identity are only stored and are not passed to the table. StringCell and GlyphCell compare exact
 * types instead of casting down the class tree.
 */
#include "views/tables/TOvcTableColumn.h"

#include "views/tables/TOvcTable.h"

#include <algorithm>
#include <typeinfo>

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

namespace {
// Paints ask for every cell: the cell classes are final, so their exact type
// answers faster than a cast that searches the class tree.
template <class Cell>
Cell* CellAs(TOvcTableCell* Own)
{
    // A null cell, or a cell of the other class, gives nothing; comparing exact typeid works only
    // because both cell classes are final.
    return Own && typeid(*Own) == typeid(Cell) ? static_cast<Cell*>(Own) : nullptr;
}
} // namespace

TOvcTCString* TOvcTableColumn::StringCell() const
{
    return CellAs<TOvcTCString>(defaultCell.get());
}

TOvcTCGlyph* TOvcTableColumn::GlyphCell() const
{
    return CellAs<TOvcTCGlyph>(defaultCell.get());
}

void TOvcTableColumn::SetDefaultCell(std::unique_ptr<TOvcTableCell> Cell)
{
    defaultCell = std::move(Cell);
    table.ApplyColumnLook(*this);
}

void TOvcTableColumn::SetWidth(int Value)
{
    // Negative widths become 0 and wider ones are cut to MostColumnWidth, e.g. 150000 becomes
    // 100000.
    width = std::clamp(Value, 0, TableLimits::MostColumnWidth);
    table.ApplyColumnLook(*this);
}

void TOvcTableColumn::SetHidden(bool Value)
{
    hidden = Value;
    table.ApplyColumnLook(*this);
}
