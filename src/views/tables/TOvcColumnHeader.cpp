#include "views/tables/TOvcColumnHeader.h"

#include "views/tables/TOvcTable.h"

#include <QPaintEvent>
#include <QPainter>

TOvcColumnHeader::TOvcColumnHeader(TOvcTable& Table)
    : QHeaderView(Qt::Horizontal, &Table)
    , table(Table)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setMaximumSectionSize(TableLimits::MostColumnWidth);
    setDefaultSectionSize(TableLimits::NewColumnWidth);
}

QSize TOvcColumnHeader::sizeHint() const
{
    return QSize(length(), table.DefaultRowHeight());
}

QSize TOvcColumnHeader::minimumSizeHint() const
{
    return sizeHint();
}

void TOvcColumnHeader::paintEvent(QPaintEvent* Event)
{
    QPainter painter(viewport());
    const QRect area = Event->rect();
    painter.fillRect(area, ToQColor(table.ColorUnused()));
    const int first = visualIndexAt(area.left());
    if (first < 0)
        return;
    const int last = visualIndexAt(area.right());
    for (int visual = first; visual <= (last < 0 ? count() - 1 : last); ++visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical))
            paintSection(&painter,
                         QRect(sectionViewportPosition(logical), 0, sectionSize(logical), height()),
                         logical);
    }
}

void TOvcColumnHeader::paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const
{
    table.PaintCell(*Painter, Rect, 0, visualIndex(LogicalIndex));
}
