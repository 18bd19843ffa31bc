#pragma once

#include "racedata/support/FeedLines.h"
#include "support/ViewFixture.h"

#include <QList>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

class TOvcTable;

// What a paint of the cell would show, asked from the table now: its text,
// empty for a glyph or nothing.
QString CellString(const TOvcTable& Table, int Row, int Col);
// The glyph number a paint of the cell would show; -1 when it shows none.
int CellGlyph(const TOvcTable& Table, int Row, int Col);
// The texts of column position Col in the data rows 1 to RowLimit() - 1.
QStringList ColumnStrings(const TOvcTable& Table, int Col);
// Column position Col of a new view of class View once Feed has reached its
// model.
template <class View>
QStringList ColumnAfterFeed(const QStringList& Feed, int Col)
{
    ViewFixture<View> f;
    f.view->SetInfo(&f.model);
    ApplyFeed(f.model, Feed);
    return ColumnStrings(*f.view->GetTable(), Col);
}
// Where data row Row, display position Col, lies in the table's viewport.
QRect CellRect(const TOvcTable& Table, int Row, int Col);

// Race positions 1 to Count held by "R1" to "R<Count>", and practice and
// qualifying positions 1 to Count by the same competitors.
void FeedStandings(TRVelmoraInfo& Model, int Count);

// Collects the regions that a widget paints.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget* Widget);

    QRegion Painted;
    int Paints = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
