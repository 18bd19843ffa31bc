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

// Qt takes the drop position once the pointer has passed the middle of the
// heading under it.
void DragColumn(TOvcTable& Table, int From, int To)
{
    QHeaderView& header = *Table.horizontalHeader();
    const auto spot = [&header](int Position, int Quarter) {
        const int logical = header.logicalIndex(Position);
        return QPoint(header.sectionViewportPosition(logical) +
                          header.sectionSize(logical) * Quarter / 4,
                      header.height() / 2);
    };
    const QPoint start = spot(From, 2);
    const QPoint drop = spot(To, From < To ? 3 : 1);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, start);
    const int step = From < To ? 5 : -5;
    for (int x = start.x(); (drop.x() - x) * step > 0; x += step)
        QTest::mouseMove(header.viewport(), QPoint(x, start.y()));
    QTest::mouseMove(header.viewport(), drop);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, drop);
}

QRect CellRect(const TOvcTable& Table, int Row, int Col)
{
    const int logical = Table.horizontalHeader()->logicalIndex(Col);
    return Table.visualRect(Table.model()->index(Row - 1, logical));
}

void FeedStandings(TRVelmoraInfo& Model, int Count)
{
    QStringList lines;
    for (int position = 1; position <= Count; ++position) {
        const QString key = u"\"R" + QString::number(position) + u'"';
        lines.append(u"$G," + QString::number(position) + u',' + key + u",10,\"00:10:00\"");
        lines.append(u"$H," + QString::number(position) + u',' + key + u",3,\"00:01:00\"");
    }
    ApplyFeed(Model, lines);
}

bool PaintThrough(QWidget& Widget, const QRect& Rect)
{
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
    return false;
}
