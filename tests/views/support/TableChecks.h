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
// Each column's heading with the text of its cell in data row Row, as
// "heading: text", from the left.
QStringList HeadedRow(const TOvcTable& Table, int Row);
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
// The point at fraction At of the width of the heading at display position
// Position, from its left edge, halfway down the header's viewport.
QPoint HeadingPoint(const TOvcTable& Table, int Position, double At);
// Presses the left button at From in Widget, moves the mouse to To in small
// steps and releases it there, as a user does.
void MouseDrag(QWidget& Widget, QPoint From, QPoint To);
// Drags the heading at display position From by its middle and releases it
// at fraction At of the heading at position To, as a user does with the
// mouse; the table must allow column moves.
void DragColumn(TOvcTable& Table, int From, int To, double At = 0.5);
// Where data row Row, display position Col, lies in the table's viewport.
QRect CellRect(const TOvcTable& Table, int Row, int Col);

// Race positions 1 to Count held by "R1" to "R<Count>", and practice and
// qualifying positions 1 to Count by the same competitors.
void FeedStandings(TRVelmoraInfo& Model, int Count);

// Asks Qt to repaint Rect of Widget, past any redraw lock of a table, and
// waits until it has been painted; false when it never is. Qt handles the
// events posted before first and paints what they asked for in the same
// pass or earlier: afterwards nothing asked for before waits to be painted.
bool PaintThrough(QWidget& Widget, const QRect& Rect);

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
