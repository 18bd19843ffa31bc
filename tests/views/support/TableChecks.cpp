#include "support/TableChecks.h"

#include "views/tables/TOvcTable.h"

#include <QHeaderView>
#include <QPaintEvent>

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
