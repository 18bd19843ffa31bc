#include "views/tables/TOvcColumnHeader.h"

#include "views/tables/TOvcTable.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <cstdlib>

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
    connect(this, &QHeaderView::sectionMoved, this,
            [this](int, int From, int To) { ExchangeDroppedSection(From, To); });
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

// Qt drops a dragged section here, moving it from one position to another.
void TOvcColumnHeader::mouseReleaseEvent(QMouseEvent* Event)
{
    const QScopedValueRollback drop(dropping, true);
    QHeaderView::mouseReleaseEvent(Event);
}

// Qt's drop shifts every section between From and To by one place; the
// section that stood at To goes back to From instead, so the headings, which
// belong to the positions, stay over the columns between.
void TOvcColumnHeader::ExchangeDroppedSection(int From, int To)
{
    if (!dropping || std::abs(To - From) < 2)
        return;
    dropping = false;
    moveSection(From < To ? To - 1 : To + 1, From);
}
