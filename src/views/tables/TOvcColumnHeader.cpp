#include "views/tables/TOvcColumnHeader.h"

#include "views/tables/TOvcTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <cstdlib>
#include <utility>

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

void TOvcColumnHeader::mousePressEvent(QMouseEvent* Event)
{
    QHeaderView::mousePressEvent(Event);
    const int x = Event->position().toPoint().x();
    const int section = logicalIndexAt(x);
    if (Event->button() == Qt::LeftButton && sectionsMovable() && section != -1 &&
        !OnResizeGrip(section, x))
        grab = Grab{section, x};
}

// The heading becomes dragged as Qt's does: once the pointer has gone the
// drag distance, even if it comes back.
void TOvcColumnHeader::mouseMoveEvent(QMouseEvent* Event)
{
    if (grab && std::abs(Event->position().toPoint().x() - grab->PressX) >=
                    QApplication::startDragDistance())
        grab->Dragged = true;
    QHeaderView::mouseMoveEvent(Event);
}

void TOvcColumnHeader::mouseReleaseEvent(QMouseEvent* Event)
{
    if (const std::optional<Grab> ended = std::exchange(grab, std::nullopt))
        Drop(*ended, Event);
    else
        QHeaderView::mouseReleaseEvent(Event);
}

// Where Qt resizes a section instead of moving one: near the end of a heading,
// or near its start when a shown heading comes before it, while the user may
// resize columns.
bool TOvcColumnHeader::OnResizeGrip(int Section, int X) const
{
    if (sectionResizeMode(Section) != QHeaderView::Interactive)
        return false;
    const int left = sectionViewportPosition(Section);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    return X > left + sectionSize(Section) - grip ||
           (X < left + grip && logicalIndexAt(left - 1) != -1);
}

// The display position of the heading under Pos; -1 outside every heading.
int TOvcColumnHeader::HeadingAt(QPoint Pos) const
{
    return viewport()->rect().contains(Pos) ? visualIndexAt(Pos.x()) : -1;
}

// Qt's own drop goes by the nearer half of the heading under the pointer and
// shifts every section between; it is taken back, and the grabbed section
// exchanges places with the one under the pointer instead, so the headings,
// which belong to the positions, stay over the columns between.
void TOvcColumnHeader::Drop(const Grab& Ended, QMouseEvent* Event)
{
    const int from = visualIndex(Ended.Section);
    const int onto = Ended.Dragged ? HeadingAt(Event->position().toPoint()) : -1;
    QHeaderView::mouseReleaseEvent(Event);
    moveSection(visualIndex(Ended.Section), from);
    if (onto != -1)
        swapSections(from, onto);
}
