/*
 * Helpers for TOvcTable checks. They read what a cell would show through CellData, find headings
 * and cells by display position, and drive mouse drags in 5-pixel steps. They also feed race
 * standings into a model and force a repaint, waiting for it through PaintLog, an event filter
 * that adds up the regions a widget paints.
 */
#include "support/TableChecks.h"

#include "views/tables/TOvcTable.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QTest>

QString CellString(const TOvcTable& Table, int Row, int Col)
{
    const TOvcCellData data = Table.CellData(Row, Col);
    const auto* text = std::get_if<QStringView>(&data);
    return text ? text->toString() : QString();
}

int CellGlyph(const TOvcTable& Table, int Row, int Col)
{
    const TOvcCellData data = Table.CellData(Row, Col);
    const auto* glyph = std::get_if<int>(&data);
    return glyph ? *glyph : -1;
}

QStringList ColumnStrings(const TOvcTable& Table, int Col)
{
    QStringList texts;
    // Row 0 is the header row, so data rows start at 1 and RowLimit counts the header too.
    for (int row = 1; row < Table.RowLimit(); ++row)
        texts.append(CellString(Table, row, Col));
    return texts;
}

QStringList HeadedRow(const TOvcTable& Table, int Row)
{
    QStringList texts;
    for (int col = 0; col < Table.ColCount(); ++col)
        texts.append(Table.GetColumnHeading(col) + u": " + CellString(Table, Row, col));
    return texts;
}

QPoint HeadingPoint(const TOvcTable& Table, int Position, double At)
{
    const QHeaderView& header = *Table.horizontalHeader();
    // Position is a display position. logicalIndex finds the section shown there after any moves,
    // and sectionViewportPosition gives its left edge. For example, At 0.5 on a 60-pixel section
    // starting at 120 gives x 150.
    const int logical = header.logicalIndex(Position);
    return QPoint(header.sectionViewportPosition(logical) +
                      qRound(header.sectionSize(logical) * At),
                  header.height() / 2);
}

void MouseDrag(QWidget& Widget, QPoint From, QPoint To)
{
    QTest::mousePress(&Widget, Qt::LeftButton, {}, From);
    const int step = From.x() < To.x() ? 5 : -5;
    // The product is positive only while x is still short of To, so no step passes it. From x 10
    // to 22 the moves go to 10, 15 and 20, and then the final move goes to 22; the steps keep
    // From's y.
    for (int x = From.x(); (To.x() - x) * step > 0; x += step)
        QTest::mouseMove(&Widget, QPoint(x, From.y()));
    QTest::mouseMove(&Widget, To);
    QTest::mouseRelease(&Widget, Qt::LeftButton, {}, To);
}

void DragColumn(TOvcTable& Table, int From, int To, double At)
{
    MouseDrag(*Table.horizontalHeader()->viewport(), HeadingPoint(Table, From, 0.5),
              HeadingPoint(Table, To, At));
}

QRect CellRect(const TOvcTable& Table, int Row, int Col)
{
    const int logical = Table.horizontalHeader()->logicalIndex(Col);
    // Model rows are data rows less one, because table row 0 is the header.
    return Table.visualRect(Table.model()->index(Row - 1, logical));
}

void FeedStandings(TRVelmoraInfo& Model, int Count)
{
    QStringList lines;
    for (int position = 1; position <= Count; ++position) {
        // Each position gives two lines, $G and $H, with the same quoted key; position 3 gives
        // "R3".
        const QString key = u"\"R" + QString::number(position) + u'"';
        lines.append(u"$G," + QString::number(position) + u',' + key + u",10,\"00:10:00\"");
        lines.append(u"$H," + QString::number(position) + u',' + key + u",3,\"00:01:00\"");
    }
    ApplyFeed(Model, lines);
}

bool PaintThrough(QWidget& Widget, const QRect& Rect)
{
    // The log filters Widget's events only during this call. qWaitFor keeps the event loop running
    // for up to 10 seconds until a painted region overlaps Rect.
    PaintLog log(&Widget);
    Widget.update(Rect);
    return QTest::qWaitFor([&log, &Rect] { return log.Painted.contains(Rect); }, 10000);
}

PaintLog::PaintLog(QWidget* Widget)
    : QObject(Widget)
{
    Widget->installEventFilter(this);
}

bool PaintLog::eventFilter(QObject*, QEvent* Event)
{
    if (Event->type() == QEvent::Paint) {
        Painted += static_cast<QPaintEvent*>(Event)->region();
        ++Paints;
    }
    // Returning false lets the paint go on to the widget; the filter only watches.
    return false;
}
