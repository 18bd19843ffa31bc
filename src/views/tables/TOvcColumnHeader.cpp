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
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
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
    const QRect sections(-offset(), 0, length(), height());
    for (const QRect& rest : QRegion(area).subtracted(sections))
        painter.fillRect(rest, ToQColor(table.ColorUnused()));
    const QRect shown = area & sections;
    if (shown.isEmpty())
        return;
    const int last = visualIndexAt(shown.right());
    for (int visual = visualIndexAt(shown.left()); visual <= last; ++visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical))
            paintSection(&painter,
                         QRect(sectionViewportPosition(logical), 0, sectionSize(logical), height()),
                         logical);
    }
}

void TOvcColumnHeader::paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const
{
    table.PaintHeaderCell(*Painter, Rect, visualIndex(LogicalIndex));
}
