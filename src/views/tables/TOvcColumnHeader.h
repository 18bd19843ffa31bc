#pragma once

#include <QHeaderView>

class TOvcTable;

// The header row of a TOvcTable, one row high, painted by the table like its
// cells; the area beyond the last column takes the table's ColorUnused. A
// column that the user drags to another position exchanges places with the
// column there; the columns between stay where they are.
class TOvcColumnHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TOvcColumnHeader(TOvcTable& Table);

    // One row high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void ExchangeDroppedSection(int From, int To);

    TOvcTable& table;
    bool dropping = false;
};
