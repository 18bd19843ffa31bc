/*
 * Hands each data-cell paint to the table.
 */
#include "views/tables/TOvcTableDelegate.h"

#include "views/tables/TOvcTable.h"

TOvcTableDelegate::TOvcTableDelegate(TOvcTable& Table)
    : QStyledItemDelegate(&Table)
    , table(Table)
{}

void TOvcTableDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const
{
    // Model row 0 is table row 1 because row 0 is the header; the logical column becomes its
    // display position.
    table.PaintCell(*Painter, Option.rect, Index.row() + 1, table.PositionOf(Index.column()));
}
