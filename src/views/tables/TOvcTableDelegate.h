#pragma once

#include <QStyledItemDelegate>

class TOvcTable;

// Paints the data cells of a TOvcTable through the table; editing, where the
// table allows it, is Qt's own.
class TOvcTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TOvcTableDelegate(TOvcTable& Table);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;

private:
    TOvcTable& table;
};
