/*
 * Tests of TOvcTable, a QTableView whose cells come from data and attribute callbacks. They cover
 * its column bookkeeping, moves of columns by the mouse, repaint scheduling and the pixels it
 * draws. LoggedTable builds a small table of text cells that records every cell its callbacks were
 * asked for, so a test can compare those sets after a paint. Pixel checks grab the widget into an
 * RGB32 image. Tests that paint or use the mouse first show the table and wait until it is
 * exposed. cleanup clears any dialog answer a test installed.
 */
#include "views/tables/TOvcTable.h"

#include "platform/gui/DialogSeam.h"
#include "support/TableChecks.h"
#include "views/Pictures.h"
#include "views/layoutfile/ColumnXml.h"
#include "views/tables/TOvcCellPainter.h"
#include "views/tables/TRSelectColumn.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

// Where a mouse stroke on a shown table's header is pressed and released, in
// the header's viewport.
using Stroke = std::function<QLine(const TOvcTable&)>;
// Registering the type lets a Stroke be a QTest data column.
Q_DECLARE_METATYPE(Stroke)

namespace {
using Cell = std::pair<int, int>;

// A table of text cells showing "row:column" that records which cells its
// callbacks were asked for.
struct LoggedTable
{
    explicit LoggedTable(int Rows = 4, int Columns = 3)
    {
        Table.SetColCount(Columns);
        for (int i = 0; i < Columns; ++i) {
            MakeStringCell(Table, i);
            Table.Column(i).SetWidth(60);
        }
        // One more than Rows, because RowLimit counts the header row.
        Table.SetRowLimit(Rows + 1);
        // This is display-only by default; the displayOnly test switches it.
        Table.SetDisplayOnly(true);
        Table.SetOnGetCellData([this](int Row, int Col) -> TOvcCellData {
            DataAsked.insert({Row, Col});
            // The text uses the column's id, not its position, so a moved column keeps its texts.
            // The view points into the member buffer, so it stays valid until the next call.
            buffer = QString::number(Row) % u':' % QString::number(Table.Column(Col).ColumnId());
            return QStringView(buffer);
        });
        Table.SetOnGetCellAttributes([this](int Row, int Col, TOvcCellAttributes&) {
            AttributesAsked.insert({Row, Col});
        });
    }

    void Show(QSize Size)
    {
        Table.resize(Size);
        Table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Table));
        // Pending layout and paint events run here, so the first paint's asks are recorded before
        // a test calls Forget.
        QCoreApplication::processEvents();
    }

    void Forget()
    {
        DataAsked.clear();
        AttributesAsked.clear();
    }

    // Where data row Row, display position Col, lies in the table widget.
    QRect CellRect(int Row, int Col) const
    {
        const int logical = Table.horizontalHeader()->logicalIndex(Col);
        const QRect inViewport = Table.visualRect(Table.model()->index(Row - 1, logical));
        // visualRect is in viewport coordinates; the translation gives widget coordinates, which
        // match grabbed images. The free CellRect helper stays in viewport coordinates.
        return inViewport.translated(Table.viewport()->pos());
    }

    TOvcTable Table;
    std::set<Cell> DataAsked;
    std::set<Cell> AttributesAsked;

private:
    QString buffer;
};

// A cell of the last row of a LoggedTable of four rows, which the checks
// for repaints that should not come repaint by Qt's own means: once it is
// painted, every repaint asked for before it has been done.
constexpr Cell Marker{4, 0};

bool PaintMarker(LoggedTable& Logged)
{
    // CellRect here is the viewport-relative helper, matching the viewport that is painted.
    return PaintThrough(*Logged.Table.viewport(),
                        CellRect(Logged.Table, Marker.first, Marker.second));
}

QImage Shot(QWidget& Widget)
{
    // RGB32 pixels come back opaque, in the form that QColor::rgb returns, so they compare
    // directly with Rgb.
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(TColor Color)
{
    return ToQColor(Color).rgb();
}

// The smallest rectangle around the pixels of Area that have exactly Color.
QRect InkBounds(const QImage& Image, const QRect& Area, TColor Color)
{
    QRect bounds;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixel(x, y) == Rgb(Color))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QList<int> ColumnIds(const TOvcTable& Table)
{
    QList<int> ids;
    for (int i = 0; i < Table.ColCount(); ++i)
        ids.append(Table.Column(i).ColumnId());
    return ids;
}

QList<int> Range(int Count)
{
    QList<int> values(Count);
    // Range(3) gives 0, 1, 2.
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// Counts how many settings objects were freed.
class CountedSettings : public TRExtraColumnSettings
{
public:
    CountedSettings(int Number, int& Freed)
        : TRExtraColumnSettings(Number)
        , freed(Freed)
    {}
    // freed is a reference, so the counter must outlive every object made with it.
    ~CountedSettings() override { ++freed; }

private:
    int& freed;
};

// No grid lines anywhere, so that every pixel of a cell is its own.
TOvcGridPenSet NoLines()
{
    TOvcGridPenSet pens;
    // Both the normal and the locked grid lose their lines.
    pens.NormalGrid.Effect = pens.LockedGrid.Effect = TOvcGridEffect::geNone;
    return pens;
}
} // namespace

class tst_TOvcTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This runs after each test function and data row, so an answer never carries over.
    void cleanup() { ModalDialogs::SetDialogAnswer({}); }

    void newTableNumbersItsColumns()
    {
        TOvcTable table;
        // A new table has ten columns with ids 0 to 9, and its model reports the same count.
        QCOMPARE(ColumnIds(table), Range(10));
        QCOMPARE(table.model()->columnCount(), 10);
        table.SetColCount(16);
        // Growing the table renumbers all columns from 0.
        QCOMPARE(ColumnIds(table), Range(16));
    }

    void colCountRenumbersOnlyOnARealChange()
    {
        TOvcTable table;
        table.SetColCount(3);
        for (const auto& [position, id] : {Cell{0, 5}, Cell{1, 7}, Cell{2, 9}})
            table.Column(position).SetColumnId(id);

        // Setting the same count keeps the custom ids; the change to 4 renumbers every column.
        table.SetColCount(3);
        QCOMPARE(ColumnIds(table), (QList<int>{5, 7, 9}));
        table.SetColCount(4);
        QCOMPARE(ColumnIds(table), Range(4));

        table.SetLockedCols(2);
        table.Column(0).SetColumnId(42);
        // With two locked columns, the counts 2 and -1 are not applied: the table keeps four
        // columns and id 42. Then 3 is accepted and renumbers.
        table.SetColCount(2);
        table.SetColCount(-1);
        QCOMPARE(table.ColCount(), 4);
        QCOMPARE(table.Column(0).ColumnId(), 42);
        table.SetColCount(3);
        QCOMPARE(ColumnIds(table), Range(3));
    }

    void shrinkingDropsTheRightmostColumnsByDisplayPosition()
    {
        LoggedTable logged(2, 4);
        TOvcTable& table = logged.Table;
        // After the move the display order holds ids 1, 2, 3, 0. Shrinking to three drops position
        // 3, which is id 0, and renumbers the rest.
        table.horizontalHeader()->moveSection(0, 3); // ids now 1 2 3 0
        table.SetColCount(3);
        QCOMPARE(ColumnIds(table), Range(3));
        QCOMPARE(table.model()->columnCount(), 3);
        // Position 2 starts at 2 × 60 = 120, so the remaining sections sit in order with no gap.
        QCOMPARE(logged.CellRect(1, 2).left(), 120);
    }

    void draggedColumnExchangesPlaces_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("at");
        QTest::addColumn<QList<int>>("ids");
        const QList<int> rightwards{4, 1, 2, 3, 0, 5};
        const QList<int> leftwards{0, 5, 2, 3, 4, 1};
        const QList<int> neighbours{0, 1, 3, 2, 4, 5};
        // Dragging 0 onto 4 swaps ids 0 and 4 wherever on heading 4 the release lands; "near half"
        // rows check that a release on the half nearer the source still swaps.
        QTest::newRow("rightwards") << 0 << 4 << 0.75 << rightwards;
        QTest::newRow("leftwards") << 5 << 1 << 0.25 << leftwards;
        QTest::newRow("neighbours") << 2 << 3 << 0.75 << neighbours;
        QTest::newRow("rightwards, near half") << 0 << 4 << 0.25 << rightwards;
        QTest::newRow("leftwards, near half") << 5 << 1 << 0.75 << leftwards;
        QTest::newRow("right-hand neighbour, near half") << 2 << 3 << 0.25 << neighbours;
        QTest::newRow("left-hand neighbour, near half") << 3 << 2 << 0.75 << neighbours;
        // Releasing on either half of the left-hand neighbour swaps the pair too.
        QTest::newRow("left-hand neighbour, far half") << 3 << 2 << 0.25 << neighbours;
    }

    // The dragged column and the one whose heading is under the pointer at
    // the release, at fraction "at" of its width, exchange places with their
    // identities, objects, cells and widths; every other column stays, and
    // each position keeps its heading.
    void draggedColumnExchangesPlaces()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, at);
        QFETCH(QList<int>, ids);
        LoggedTable logged(2, 6);
        TOvcTable& table = logged.Table;
        table.SetOptions(TOvcTblOption::otoAllowColMoves);
        const QStringList headings{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s};
        table.LockedRowsCell().Headings = headings;
        // The dragged column gets a glyph cell, so after the swap position "to" shows no text.
        MakeGlyphCell(table, from);
        for (int i = 0; i < table.ColCount(); ++i)
            table.Column(i).SetColumnObject(std::make_unique<TRExtraColumnSettings>(i));
        // Only the dragged column is 45 wide, which shows whether the width travels with it. 45 +
        // 5 × 60 = 345 fits in the 400-pixel table.
        table.Column(from).SetWidth(45);
        logged.Show(QSize(400, 100));

        DragColumn(table, from, to, at);

        QCOMPARE(ColumnIds(table), ids);
        const QAbstractItemModel& model = *table.model();
        for (int position = 0; position < table.ColCount(); ++position) {
            const int logical = table.horizontalHeader()->logicalIndex(position);
            // Headings belong to positions, not columns: whatever section sits at a position shows
            // that position's heading.
            QCOMPARE(model.headerData(logical, Qt::Horizontal).toString(), headings.at(position));
            QCOMPARE(table.Column(position).ColumnObject()->ColumnNumber(), ids.at(position));
            // The glyph cell went with the dragged column and shows no text.
            const QString data =
                position == to ? QString() : u"1:"_s + QString::number(ids.at(position));
            QCOMPARE(model.index(0, logical).data().toString(), data);
        }
        QVERIFY(table.Column(to).GlyphCell());
        QVERIFY(table.Column(from).StringCell());
        QCOMPARE(table.Column(to).Width(), 45);
        QCOMPARE(logged.CellRect(1, to).width(), 45);
        // Column id "from" started at position "from", so it must now be at "to". No column has id
        // 7 among ids 0 to 5.
        QCOMPARE(table.IndexOfColumnId(from), to);
        QCOMPARE(table.IndexOfColumnId(7), -1);
    }

    void columnsStayWithoutADragOntoAHeading_data()
    {
        QTest::addColumn<Stroke>("stroke");
        QTest::addColumn<int>("releasedOver");
        QTest::addColumn<QList<int>>("widths");
        const QList<int> unchanged(6, 60);
        QTest::newRow("click") << Stroke([](const TOvcTable& Table) {
            const QPoint middle = HeadingPoint(Table, 1, 0.5);
            return QLine(middle, middle);
        }) << 1 << unchanged;
        QTest::newRow("short of a drag") << Stroke([](const TOvcTable& Table) {
            // Pressed just clear of the resize grip before the next heading.
            const QHeaderView& header = *Table.horizontalHeader();
            // The press is grip + 1 pixels left of heading 3's edge, inside heading 2 but outside
            // its resize margin. The release moves one pixel less than the drag distance, so no
            // drag starts.
            const int grip =
                header.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &header);
            const QPoint press = HeadingPoint(Table, 3, 0) - QPoint(grip + 1, 0);
            return QLine(press, press + QPoint(QApplication::startDragDistance() - 1, 0));
        }) << 3 << unchanged;
        QTest::newRow("resize by the edge") << Stroke([](const TOvcTable& Table) {
            // Heading 3's left edge is heading 2's resize grip. Dragging it to 90, left of heading
            // 2's own start at 120, leaves heading 2 at width 0.
            return QLine(HeadingPoint(Table, 3, 0), HeadingPoint(Table, 1, 0.5));
        }) << 1 << QList<int>{60, 60, 0, 60, 60, 60};
        QTest::newRow("release beyond the last heading") << Stroke([](const TOvcTable& Table) {
            // Heading 5 ends at 360; 10 pixels further lies no section, so visualIndexAt gives -1.
            return QLine(HeadingPoint(Table, 1, 0.5), HeadingPoint(Table, 5, 1) + QPoint(10, 0));
        }) << -1 << unchanged;
        QTest::newRow("release below the headings") << Stroke([](const TOvcTable& Table) {
            const QPoint below(0, Table.horizontalHeader()->height());
            // Only y changes, so visualIndexAt still reports position 3 while the pointer is below
            // the headings.
            return QLine(HeadingPoint(Table, 1, 0.5), HeadingPoint(Table, 3, 0.5) + below);
        }) << 3 << unchanged;
    }

    // A mouse stroke on the headings that is not a drag of a heading onto
    // another leaves every column in its place, though it is released over
    // the columns at display position "releasedOver" (-1: beyond them); a
    // resize by the edge only sets the width.
    void columnsStayWithoutADragOntoAHeading()
    {
        QFETCH(Stroke, stroke);
        QFETCH(int, releasedOver);
        QFETCH(QList<int>, widths);
        LoggedTable logged(2, 6);
        TOvcTable& table = logged.Table;
        table.SetOptions(TOvcTblOption::otoAllowColMoves);
        logged.Show(QSize(400, 100));
        QHeaderView& header = *table.horizontalHeader();
        const QLine line = stroke(table);
        // This confirms that each stroke ends where its data row claims before it is played.
        QCOMPARE(header.visualIndexAt(line.p2().x()), releasedOver);

        MouseDrag(*header.viewport(), line.p1(), line.p2());

        QCOMPARE(ColumnIds(table), Range(6));
        for (int position = 0; position < table.ColCount(); ++position)
            QCOMPARE(table.Column(position).Width(), widths.at(position));
    }

    // Without resizing, the edge of a heading is no grip: a drag from there
    // moves the column like any other.
    void dragFromTheEdgeWithoutResizing()
    {
        LoggedTable logged(2, 6);
        TOvcTable& table = logged.Table;
        // Moves stay allowed because both options are set together.
        table.SetOptions(TOvcTblOption::otoAllowColMoves | TOvcTblOption::otoNoColResizing);
        logged.Show(QSize(400, 100));

        // x 180 is the first pixel of heading 3, so heading 3 is dragged onto heading 1 and ids 1
        // and 3 swap.
        MouseDrag(*table.horizontalHeader()->viewport(), HeadingPoint(table, 3, 0),
                  HeadingPoint(table, 1, 0.5));

        QCOMPARE(ColumnIds(table), QList<int>({0, 3, 2, 1, 4, 5}));
    }

    void columnMovesAndResizingFollowTheOptions()
    {
        TOvcTable table;
        QHeaderView* header = table.horizontalHeader();
        QVERIFY(!header->sectionsMovable());
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Interactive);
        table.SetOptions(TOvcTblOption::otoAllowColMoves);
        QVERIFY(header->sectionsMovable());
        // SetOptions replaces the whole set: the resize option alone turns moves off again.
        table.SetOptions(TOvcTblOption::otoNoColResizing);
        QVERIFY(!header->sectionsMovable());
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
    }

    void columnWidthSurvivesHiding()
    {
        TOvcTable table;
        TOvcTableColumn& column = table.Column(1);
        column.SetWidth(60);
        // The width is kept while hidden, and a width set while hidden is used once shown.
        column.SetHidden(true);
        QCOMPARE(column.Width(), 60);
        QVERIFY(table.horizontalHeader()->isSectionHidden(1));
        column.SetWidth(80);
        column.SetHidden(false);
        QCOMPARE(table.horizontalHeader()->sectionSize(1), 80);
        // A resize made through the header updates Width.
        table.horizontalHeader()->resizeSection(1, 90); // as the user drags it
        QCOMPARE(column.Width(), 90);
        // A negative width becomes 0.
        column.SetWidth(-5);
        QCOMPARE(column.Width(), 0);
    }

    void columnHeading_data()
    {
        QTest::addColumn<int>("headings");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("heading");
        QTest::newRow("within") << 16 << 15 << u"h15"_s;
        // Numbers outside the heading list, including one past its end and negative numbers, fall
        // back to the number as text.
        QTest::newRow("beyond") << 16 << 20 << u"20"_s;
        QTest::newRow("count") << 16 << 16 << u"16"_s;
        QTest::newRow("negative") << 16 << -1 << u"-1"_s;
        QTest::newRow("no headings") << 0 << 3 << u"3"_s;
    }

    void columnHeading()
    {
        QFETCH(int, headings);
        QFETCH(int, number);
        TOvcTable table;
        for (int i = 0; i < headings; ++i)
            table.LockedRowsCell().Headings.append(u"h"_s + QString::number(i));
        QTEST(table.GetColumnHeading(number), "heading");
    }

    void headerTextsWithoutHeadings()
    {
        TOvcTable table;
        table.SetColCount(28);
        table.LockedRowsCell().Headings = {u"first"_s};
        const QAbstractItemModel& model = *table.model();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"first"_s);
        // Columns without a heading show letters: index 1 gives "B" and 27 gives "AB", as A to Z
        // continue with AA, AB. With ShowLetters off, the index is shown instead.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"B"_s);
        QCOMPARE(model.headerData(27, Qt::Horizontal).toString(), u"AB"_s);
        table.LockedRowsCell().ShowLetters = false;
        QCOMPARE(model.headerData(27, Qt::Horizontal).toString(), u"27"_s);
    }

    void selectColumns_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<bool>>("hidden");
        QTest::newRow("ok") << int(QDialog::Accepted) << QList<bool>{true, true, true};
        QTest::newRow("cancel") << int(QDialog::Rejected) << QList<bool>{false, true, false};
    }

    void selectColumns()
    {
        QFETCH(int, answer);
        TOvcTable table;
        table.SetColCount(3);
        table.LockedRowsCell().Headings = {u"pos"_s, u"name"_s};
        table.Column(1).SetHidden(true);
        QStringList lines;
        QList<bool> checks;
        // The answer callback is handed the column dialog. It records each line and its check,
        // unchecks every item and returns the fetched result.
        ModalDialogs::SetDialogAnswer([&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(u"CheckListBoxColumns"_s);
            for (int i = 0; i < list->count(); ++i) {
                lines.append(list->item(i)->text());
                checks.append(list->item(i)->checkState() == Qt::Checked);
                list->item(i)->setCheckState(Qt::Unchecked);
            }
            return answer;
        });

        table.SelectColumns();

        // Column 2 has no heading, so its line shows its number; the checks are the inverse of the
        // Hidden flags.
        QCOMPARE(lines, (QStringList{u"pos"_s, u"name"_s, u"2"_s}));
        QCOMPARE(checks, (QList<bool>{true, false, true}));
        QList<bool> hidden;
        for (int i = 0; i < table.ColCount(); ++i)
            hidden.append(table.Column(i).Hidden());
        // Accepting applies the all-unchecked list, hiding every column; cancelling leaves the
        // flags as they were.
        QTEST(hidden, "hidden");
        // No TRSelectColumn remains as a child of the table after the call.
        QCOMPARE(table.findChildren<TRSelectColumn*>().size(), 0);
    }

    void displayOnly_data()
    {
        QTest::addColumn<bool>("displayOnly");
        QTest::newRow("display only") << true;
        QTest::newRow("editable") << false;
    }

    // The editable table shows that the click and the typing do reach the
    // table; the display-only table must not react to them.
    void displayOnly()
    {
        QFETCH(bool, displayOnly);
        LoggedTable logged;
        logged.Table.SetDisplayOnly(displayOnly);
        logged.Show(QSize(200, 120));
        const QImage before = Shot(logged.Table);

        QTest::mouseClick(
            logged.Table.viewport(), Qt::LeftButton, {},
            logged.CellRect(2, 1).translated(-logged.Table.viewport()->pos()).center());
        QCoreApplication::processEvents();
        // The editable table looks different after the click; the display-only one must not.
        QCOMPARE(Shot(logged.Table) != before, !displayOnly);

        QTest::keyClick(&logged.Table, Qt::Key_X);
        const auto* editor = logged.Table.findChild<QLineEdit*>();
        // Typing opens a line editor only in the editable table.
        QCOMPARE(editor && editor->isVisible(), !displayOnly);
    }

    void columnFreesItsObjectUnlessTakenBack()
    {
        int freed = 0;
        auto table = std::make_unique<TOvcTable>();
        table->SetColCount(3);
        for (int i = 0; i < 3; ++i)
            table->Column(i).SetColumnObject(std::make_unique<CountedSettings>(i, freed));

        std::unique_ptr<TRExtraColumnSettings> taken = table->Column(2).TakeColumnObject();
        // The column gives up the object, so it is no longer the column's to free.
        QVERIFY(!table->Column(2).ColumnObject());
        table->SetColCount(2);
        // Dropping column 2 frees nothing, because its object was taken.
        QCOMPARE(freed, 0);
        taken.reset();
        // The taken object is freed by its new owner, giving 1.
        QCOMPARE(freed, 1);

        table->Column(1).SetColumnObject(std::make_unique<CountedSettings>(9, freed));
        // Setting a new object frees the old one, giving 2. Shrinking then frees column 1's new
        // object, giving 3, and destroying the table frees column 0's, giving 4.
        QCOMPARE(freed, 2);
        table->SetColCount(1);
        QCOMPARE(freed, 3);
        table.reset();
        QCOMPARE(freed, 4);
    }

    void paintAsksOnlyForVisibleCells()
    {
        LoggedTable logged(40, 19);
        TOvcTable& table = logged.Table;
        table.SetDefaultRowHeight(20);
        table.SetRowHidden(2, true);
        table.Column(1).SetHidden(true);
        // The header is 20 high, plus room for five rows of 20; hidden row 2 lets row 6 in.
        logged.Show(QSize(200, 20 + 5 * 20));
        logged.Forget();

        // Grabbing forces a full paint whose asks are then compared.
        Shot(table);

        // Rows 1 and 3 to 6 and the columns at 0, 2, 3 and 4 (left edges 0, 60,
        // 120 and 180) show.
        std::set<Cell> shown;
        for (const int row : {1, 3, 4, 5, 6})
            for (const int col : {0, 2, 3, 4})
                shown.insert({row, col});
        QCOMPARE(logged.DataAsked, shown);
        for (const int col : {0, 2, 3, 4})
            shown.insert({0, col});
        // Row 0, the header, asks only for attributes: headings do not come from the data
        // callback.
        QCOMPARE(logged.AttributesAsked, shown);
    }

    void invalidatingRepaintsOnlyItsCells_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QList<Cell>>("asked");
        // With four rows and three columns, a column's repaint covers the header row 0 and rows 1
        // to 4.
        QTest::newRow("row") << u"row"_s << QList<Cell>{{3, 0}, {3, 1}, {3, 2}};
        QTest::newRow("column") << u"column"_s
                                << QList<Cell>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
        QTest::newRow("cell") << u"cell"_s << QList<Cell>{{2, 2}};
        // Invalidating row 0 repaints just the header.
        QTest::newRow("header") << u"header"_s << QList<Cell>{{0, 0}, {0, 1}, {0, 2}};
    }

    void invalidatingRepaintsOnlyItsCells()
    {
        QFETCH(QString, what);
        QFETCH(QList<Cell>, asked);
        LoggedTable logged;
        // 180 pixels fit the three 60-pixel columns.
        logged.Show(QSize(180, 200));
        logged.Forget();

        if (what == u"row")
            logged.Table.InvalidateRow(3);
        else if (what == u"column")
            logged.Table.InvalidateColumn(1);
        else if (what == u"cell")
            logged.Table.InvalidateCell(2, 2);
        else
            logged.Table.InvalidateRow(0);

        // This waits until at least the expected number of asks have arrived; the exact comparison
        // then also fails on any extra cell.
        QTRY_VERIFY_WITH_TIMEOUT(logged.AttributesAsked.size() >= std::size_t(asked.size()), 10000);
        QCOMPARE(logged.AttributesAsked, std::set<Cell>(asked.begin(), asked.end()));
    }

    // Only the cells whose data differ from what they were last painted with
    // are repainted; calls before a look make one.
    void invalidatingChangedCellsRepaintsOnlyThose()
    {
        LoggedTable logged;
        TOvcTable& table = logged.Table;
        QString changed = u"2:1"_s;
        QString text;
        int asks = 0;
        // This replaces the logging data callback, so only AttributesAsked records paints. Cell
        // (2,1) returns the variable "changed".
        table.SetOnGetCellData([&](int Row, int Col) -> TOvcCellData {
            ++asks;
            text =
                Row == 2 && Col == 1 ? changed : QString::number(Row) % u':' % QString::number(Col);
            return QStringView(text);
        });
        // Hiding column 2 leaves columns 0 and 1 of four rows, eight shown cells.
        table.Column(2).SetHidden(true);
        logged.Show(QSize(180, 200));
        logged.Forget();

        // Nothing changed since the first paint.
        table.InvalidateChangedCells();
        QVERIFY(PaintMarker(logged));
        // Nothing differed, so only the marker's own paint asked for attributes.
        QCOMPARE(logged.AttributesAsked, std::set<Cell>{Marker});

        logged.Forget();
        asks = 0;
        changed = u"new"_s;
        table.InvalidateChangedCells();
        // Two calls in a row before any paint still make a single look.
        table.InvalidateChangedCells();
        QTRY_VERIFY_WITH_TIMEOUT(!logged.AttributesAsked.empty(), 10000);
        QCOMPARE(logged.AttributesAsked, (std::set<Cell>{{2, 1}}));
        // One look asked for each shown cell, and the paint for the new one.
        QCOMPARE(asks, 8 + 1);

        logged.Forget();
        table.InvalidateChangedCells();
        QVERIFY(PaintMarker(logged));
        // The repaint recorded "new", so an unchanged call again repaints nothing but the marker.
        QCOMPARE(logged.AttributesAsked, std::set<Cell>{Marker});

        // A paint by other means shows a change that no look saw; the change
        // back is still repainted.
        changed = u"other"_s;
        // The full repaint paints "other" at (2,1); switching back to "new" then differs from what
        // was painted.
        table.InvalidateTable();
        QTRY_VERIFY_WITH_TIMEOUT(logged.AttributesAsked.count({2, 1}) == 1, 10000);
        logged.Forget();
        changed = u"new"_s;
        table.InvalidateChangedCells();
        QTRY_VERIFY_WITH_TIMEOUT(!logged.AttributesAsked.empty(), 10000);
        QCOMPARE(logged.AttributesAsked, (std::set<Cell>{{2, 1}}));
    }

    void redrawLocksAreCounted()
    {
        LoggedTable logged;
        TOvcTable& table = logged.Table;
        logged.Show(QSize(180, 200));
        logged.Forget();

        table.LockRedraw();
        table.LockRedraw();
        // Two locks are held, so the row's repaint waits.
        table.InvalidateRow(1);
        table.UnlockRedraw();
        // PaintThrough gets past the remaining lock, yet only the marker is painted: row 1 is
        // still held.
        QVERIFY(PaintMarker(logged));
        QCOMPARE(logged.DataAsked, std::set<Cell>{Marker});
        logged.Forget();
        // Releasing the last lock lets the held row 1 repaint.
        table.UnlockRedraw();
        QTRY_VERIFY_WITH_TIMEOUT(!logged.DataAsked.empty(), 10000);
        QCOMPARE(logged.DataAsked, (std::set<Cell>{{1, 0}, {1, 1}, {1, 2}}));

        // An unlock with no lock held does not go below zero: a single lock afterwards still
        // holds.
        table.UnlockRedraw(); // no lock left: nothing to release
        table.LockRedraw();
        logged.Forget();
        table.InvalidateRow(2);
        QVERIFY(PaintMarker(logged));
        QCOMPARE(logged.DataAsked, std::set<Cell>{Marker});
        logged.Forget();
        table.UnlockRedraw();
        QTRY_VERIFY_WITH_TIMEOUT(!logged.DataAsked.empty(), 10000);
        QCOMPARE(logged.DataAsked, (std::set<Cell>{{2, 0}, {2, 1}, {2, 2}}));
    }

    void cellDataFitsTheCell()
    {
        LoggedTable logged(3, 3);
        TOvcTable& table = logged.Table;
        MakeGlyphCell(table, 1);
        // Column 2 has no cell at all.
        table.Column(2).SetDefaultCell(nullptr);
        const QString longText(150, u'x');
        table.SetOnGetCellData([&](int Row, int) -> TOvcCellData {
            if (Row == 1)
                return QStringView(longText);
            if (Row == 2)
                return 3;
            return {};
        });
        // The 150-letter text is cut to CellTextLimit. Text in the glyph column and a number in a
        // text column both come back empty, as do column 2 and rows 0 and 4.
        QCOMPARE(std::get<QStringView>(table.CellData(1, 0)).size(), TableLimits::CellTextLimit);
        QVERIFY(std::holds_alternative<std::monostate>(table.CellData(1, 1)));
        QVERIFY(std::holds_alternative<std::monostate>(table.CellData(2, 0)));
        QCOMPARE(std::get<int>(table.CellData(2, 1)), 3);
        QVERIFY(std::holds_alternative<std::monostate>(table.CellData(1, 2)));
        QVERIFY(std::holds_alternative<std::monostate>(table.CellData(0, 0)));
        QVERIFY(std::holds_alternative<std::monostate>(table.CellData(4, 0)));
    }

    void glyphCellsPaintFromTheStrip()
    {
        LoggedTable logged(4, 2);
        TOvcTable& table = logged.Table;
        table.SetGridPenSet(NoLines());
        MakeGlyphCell(table, 0);
        table.Column(0).GlyphCell()->Color = Colors::clWhite;
        // A white background and top-left placement put the glyph at the cell's corner over white,
        // exactly as the expected image is built.
        table.Column(0).GlyphCell()->Adjust = TOvcTblAdjust::otaTopLeft;
        // The fourth row asks for GlyphCount itself; its expected picture is whatever Glyph
        // returns for that number.
        const QList<int> glyphs{Glyphs::UpArrow, Glyphs::DownArrow, Glyphs::Dot,
                                Glyphs::GlyphCount};
        table.SetOnGetCellData([&](int Row, int) -> TOvcCellData { return glyphs.at(Row - 1); });
        logged.Show(QSize(200, 200));

        const QImage shot = Shot(table);
        for (int row = 1; row <= glyphs.size(); ++row) {
            QImage expected(Glyphs::GlyphSize, Glyphs::GlyphSize, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter(&expected).drawPixmap(0, 0, Glyph(glyphs.at(row - 1)));
            const QRect cell = logged.CellRect(row, 0);
            QCOMPARE(shot.copy(QRect(cell.topLeft(), expected.size())), expected);
        }
    }

    void headerLooksFromColumnSettings()
    {
        LoggedTable logged(1, 2);
        TOvcTable& table = logged.Table;
        table.SetGridPenSet(NoLines());
        table.SetDefaultRowHeight(30);
        // Both headings are "W", so the position of the ink shows the adjust.
        table.LockedRowsCell().Headings = {u"W"_s, u"W"_s};
        table.Column(0).SetWidth(120);
        auto settings = std::make_unique<TRExtraColumnSettings>(0);
        TRExtraColumnSettings& look = *settings;
        table.Column(0).SetColumnObject(std::move(settings));
        // The look is changed through the reference after the column took the object, so the paint
        // must read the column's object.
        look.SetHeaderColor(Colors::clRed);
        look.HeaderFont() = TRFont{u"DejaVu Sans"_s, Colors::clBlue, 14, true};
        look.SetHeaderAdjust(TOvcTblAdjust::otaCenterRight);
        logged.Show(QSize(250, 60));

        const QRect header = table.horizontalHeader()->geometry();
        // The header is as tall as the default row height.
        QCOMPARE(header.height(), 30);
        const QRect first(header.topLeft(), QSize(120, 30));
        QImage shot = Shot(table);
        QCOMPARE(shot.pixel(first.topLeft() + QPoint(1, 1)), Rgb(Colors::clRed));
        // x 121 lies in heading 2, which keeps the default face color.
        QCOMPARE(shot.pixel(header.topLeft() + QPoint(121, 1)), Rgb(Colors::clBtnFace));
        QRect ink = InkBounds(shot, first, Colors::clBlue);
        QVERIFY(!ink.isEmpty());
        // CenterRight puts the blue ink right of the heading's middle.
        QVERIFY(ink.left() > first.center().x());

        // The font changed in place is the next paint's font.
        look.HeaderFont().Color = Colors::clLime;
        look.SetHeaderAdjust(TOvcTblAdjust::otaCenterLeft);
        // Only the header row is repainted; the lime ink then sits left of the middle.
        table.InvalidateRow(0);
        shot = Shot(table);
        QVERIFY(InkBounds(shot, first, Colors::clBlue).isEmpty());
        ink = InkBounds(shot, first, Colors::clLime);
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.right() < first.center().x());
    }

    void callbackAttributesArePainted()
    {
        LoggedTable logged(2, 2);
        TOvcTable& table = logged.Table;
        table.SetGridPenSet(NoLines());
        table.SetDefaultRowHeight(30);
        const QString longText(60, u'W');
        table.SetOnGetCellData([&](int Row, int Col) -> TOvcCellData {
            if (Row == 1)
                return Col == 1 ? QStringView(longText) : QStringView();
            return QStringView(u"W");
        });
        table.SetOnGetCellAttributes([](int Row, int Col, TOvcCellAttributes& Attributes) {
            // The header row keeps its defaults.
            if (Row == 0)
                return;
            Attributes.Color = Col == 1 ? Colors::clYellow : Colors::clWhite;
            Attributes.Font = TRFont{u"DejaVu Sans"_s, Colors::clRed, 14, true};
            Attributes.Adjust =
                Row == 1 ? TOvcTblAdjust::otaCenterLeft : TOvcTblAdjust::otaCenterRight;
        });
        logged.Show(QSize(200, 100));

        const QImage shot = Shot(table);
        const QRect longCell = logged.CellRect(1, 1);
        QCOMPARE(shot.pixel(longCell.topLeft() + QPoint(1, 1)), Rgb(Colors::clYellow));
        QVERIFY(!InkBounds(shot, longCell, Colors::clRed).isEmpty());
        // The long text ends at its cell's edge, and short texts sit at the right.
        const QRect beyond(longCell.topRight() + QPoint(1, 0), QSize(60, longCell.height()));
        QVERIFY(InkBounds(shot, beyond, Colors::clRed).isEmpty());
        const QRect shortCell = logged.CellRect(2, 1);
        const QRect ink = InkBounds(shot, shortCell, Colors::clRed);
        QVERIFY(!ink.isEmpty());
        // Row 2 is set to CenterRight, so its ink lies right of the cell's middle.
        QVERIFY(ink.left() > shortCell.center().x());
    }

    void wordWrapBreaksLines()
    {
        LoggedTable logged(1, 2);
        TOvcTable& table = logged.Table;
        // Rows 80 high leave room for the wrapped lines.
        table.SetDefaultRowHeight(80);
        for (int i = 0; i < 2; ++i) {
            TOvcTCString& cell = *table.Column(i).StringCell();
            cell.Font = TRFont{u"DejaVu Sans"_s, Colors::clBlue, 12, true};
            cell.Color = Colors::clWhite;
            cell.UseWordWrap = i == 1;
        }
        table.SetOnGetCellData([](int, int) -> TOvcCellData { return QStringView(u"WW WW WW"); });
        logged.Show(QSize(200, 200));

        const QImage shot = Shot(table);
        const int oneLine = InkBounds(shot, logged.CellRect(1, 0), Colors::clBlue).height();
        const int wrapped = InkBounds(shot, logged.CellRect(1, 1), Colors::clBlue).height();
        QVERIFY(oneLine > 0);
        // Only column 1 wraps; three words on three lines are more than twice one line's height.
        QVERIFY(wrapped > 2 * oneLine);
    }

    // Texts are kept as pictures in generations of limited size: a text drawn
    // long ago is drawn again alike, and a text on every paint lives through
    // the generations.
    void textsPaintAlikeAcrossGenerations()
    {
        LoggedTable logged(4, 3);
        TOvcTable& table = logged.Table;
        int round = 0;
        QString text;
        table.SetOnGetCellData([&](int Row, int Col) -> TOvcCellData {
            // Cell (1,0) always shows "steady"; round 0 gives short texts, and later rounds give
            // long texts unique to each round.
            if (Row == 1 && Col == 0)
                text = u"steady"_s;
            else if (round == 0)
                text = QString::number(Row) % u':' % QString::number(Col);
            else
                text = QString::number(round) % u'/' % QString::number(Row * 3 + Col) %
                       QString(90, u'm');
            return QStringView(text);
        });
        logged.Show(QSize(200, 150));
        const QImage first = Shot(table);

        // Each long text is at least 90 letters of 5 by 11 pixels of 4 bytes.
        constexpr qint64 LongTextBytes = 90 * 5 * 11 * 4;
        // Each round draws 11 long texts of at least 90 × 5 × 11 × 4 = 19800 bytes, for the 11
        // cells other than "steady". The rounds add up to more than three times MostTextBytes.
        const int rounds = int(3 * TOvcCellPainter::MostTextBytes / (11 * LongTextBytes)) + 1;
        for (round = 1; round <= rounds; ++round)
            Shot(table);
        round = 0;
        // Back in round 0, the picture must match the first shot pixel for pixel.
        QCOMPARE(Shot(table), first);
    }

    void gridPens_data()
    {
        QTest::addColumn<TOvcGridEffect>("effect");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::newRow("both") << TOvcGridEffect::geBoth << true << true;
        QTest::newRow("vertical") << TOvcGridEffect::geVertical << true << false;
        QTest::newRow("horizontal") << TOvcGridEffect::geHorizontal << false << true;
        QTest::newRow("none") << TOvcGridEffect::geNone << false << false;
    }

    void gridPens()
    {
        QFETCH(TOvcGridEffect, effect);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        LoggedTable logged(2, 2);
        TOvcTable& table = logged.Table;
        for (int i = 0; i < 2; ++i)
            table.Column(i).StringCell()->Color = Colors::clWhite;
        TOvcGridPenSet pens;
        pens.NormalGrid = {effect, Qt::SolidLine, Colors::clRed, Colors::clRed};
        pens.LockedGrid = {effect, Qt::SolidLine, Colors::clBlue, Colors::clBlue};
        table.SetGridPenSet(pens);
        // An empty callback leaves cells blank, so only backgrounds and lines show.
        table.SetOnGetCellData({});
        logged.Show(QSize(200, 100));

        const QImage shot = Shot(table);
        const QRect cell = logged.CellRect(1, 0);
        const QRect header(table.horizontalHeader()->pos(), QSize(60, table.DefaultRowHeight()));
        // Lines sit on the right and bottom edge pixels. Data cells use the normal red pen, and
        // the header uses the locked blue one.
        QCOMPARE(shot.pixel(cell.right(), cell.center().y()) == Rgb(Colors::clRed), right);
        QCOMPARE(shot.pixel(cell.center().x(), cell.bottom()) == Rgb(Colors::clRed), bottom);
        QCOMPARE(shot.pixel(header.right(), header.center().y()) == Rgb(Colors::clBlue), right);
        QCOMPARE(shot.pixel(header.center().x(), header.bottom()) == Rgb(Colors::clBlue), bottom);
        // The middle of the cell keeps its background whatever the effect.
        QCOMPARE(shot.pixel(cell.center()), Rgb(Colors::clWhite));
    }

    void lockedColumnsDrawTheLockedPen()
    {
        LoggedTable logged(2, 3);
        TOvcTable& table = logged.Table;
        TOvcGridPenSet pens;
        pens.NormalGrid = {TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clRed, Colors::clRed};
        pens.LockedGrid = {TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlue, Colors::clBlue};
        table.SetGridPenSet(pens);
        // Locked column 0 draws with the locked pen.
        table.SetLockedCols(1);
        logged.Show(QSize(250, 100));

        const QImage shot = Shot(table);
        for (const auto& [col, color] : {std::pair{0, Colors::clBlue}, {1, Colors::clRed}}) {
            const QRect cell = logged.CellRect(1, col);
            QCOMPARE(shot.pixel(cell.right(), cell.center().y()), Rgb(color));
            QCOMPARE(shot.pixel(cell.center().x(), cell.bottom()), Rgb(color));
        }
        table.SetLockedCols(7);
        // With three columns, a request for 7 locked columns gives 2.
        QCOMPARE(table.LockedCols(), 2);
    }

    void colorUnusedFillsBeyondTheCells()
    {
        LoggedTable logged(1, 2);
        logged.Table.SetColorUnused(Colors::clYellow);
        logged.Show(QSize(200, 100));
        const QImage shot = Shot(logged.Table);
        const int header = logged.Table.horizontalHeader()->height();
        // x 150 lies right of the two columns, which end at 120, in both the header and the data
        // rows. y 90 lies below the only data row.
        QCOMPARE(shot.pixel(150, header / 2), Rgb(Colors::clYellow));
        QCOMPARE(shot.pixel(150, header + 5), Rgb(Colors::clYellow));
        QCOMPARE(shot.pixel(30, 90), Rgb(Colors::clYellow));
    }

    void rowsCountTheHeaderRow()
    {
        TOvcTable table;
        const auto modelRows = [&] { return table.model()->rowCount(); };
        const auto shownHidden = [&](int Row) {
            return static_cast<QTableView&>(table).isRowHidden(Row - 1);
        };
        // A new table's limit of 2 is the header plus one data row; the model holds RowLimit - 1
        // rows.
        QCOMPARE(table.RowLimit(), 2);
        table.SetRowLimit(5);
        QCOMPARE(modelRows(), 4);
        table.SetRowHidden(1, true);
        table.SetRowHidden(7, true);
        QVERIFY(shownHidden(1));
        // Hidden flags outlive shrinking to no rows. A flag set for row 7 before it existed
        // applies once rows reach it.
        table.SetRowLimit(1);
        QCOMPARE(modelRows(), 0);
        table.SetRowLimit(9);
        QVERIFY(shownHidden(1));
        QVERIFY(shownHidden(7));
        QVERIFY(!shownHidden(2));
        table.SetRowHidden(1, false);
        QVERIFY(!table.RowHidden(1));
        QVERIFY(!shownHidden(1));
        table.SetRowLimit(0);
        // The limit is held between 1 and MostRows.
        QCOMPARE(table.RowLimit(), 1);
        table.SetRowLimit(2'000'000'000);
        QCOMPARE(table.RowLimit(), TableLimits::MostRows);
    }

    void defaultRowHeight()
    {
        LoggedTable logged(3, 2);
        TOvcTable& table = logged.Table;
        table.SetDefaultRowHeight(28);
        table.SetRowHidden(2, true);
        table.SetDefaultRowHeight(0);
        table.SetDefaultRowHeight(-3);
        // Zero and negative heights are ignored.
        QCOMPARE(table.DefaultRowHeight(), 28);
        logged.Show(QSize(200, 200));
        QCOMPARE(table.horizontalHeader()->height(), 28);
        // The header and the data rows both take the default height.
        QCOMPARE(logged.CellRect(3, 0).height(), 28);
        table.SetDefaultRowHeight(1);
        table.SetRowHidden(2, false);
        // A row unhidden after the change takes the new height of 1. The header follows later, so
        // this polls.
        QCOMPARE(table.verticalHeader()->sectionSize(1), 1);
        QTRY_COMPARE_WITH_TIMEOUT(table.horizontalHeader()->height(), 1, 10000);
    }

    void keyDownSeesEveryKey()
    {
        TOvcTable table;
        // Display-only still passes keys to the callback.
        table.SetDisplayOnly(true);
        QList<std::pair<int, Qt::KeyboardModifiers>> keys;
        table.SetOnKeyDown([&](int Key, Qt::KeyboardModifiers Modifiers) {
            keys.append({Key, Modifiers});
        });
        QTest::keyClick(&table, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&table, Qt::Key_F10);
        // contains is used, since other key reports may come before Ctrl+P.
        QVERIFY(
            keys.contains(std::pair{int(Qt::Key_P), Qt::KeyboardModifiers(Qt::ControlModifier)}));
        QCOMPARE(keys.constLast(), std::pair(int(Qt::Key_F10), Qt::KeyboardModifiers()));
    }

    void accessibleTexts()
    {
        LoggedTable logged(3, 2);
        TOvcTable& table = logged.Table;
        MakeGlyphCell(table, 1);
        table.LockedRowsCell().Headings = {u"name"_s, u"mark"_s};
        const QList<int> glyphs{Glyphs::UpArrow, Glyphs::Dot, Glyphs::DownArrow};
        table.SetOnGetCellData([&](int Row, int Col) -> TOvcCellData {
            if (Col == 1)
                return glyphs.at(Row - 1);
            // Row 3 of column 0 gives no data.
            return Row == 3 ? TOvcCellData() : QStringView(u"Lena");
        });
        logged.Show(QSize(200, 120));

        const QAbstractItemModel& model = *table.model();
        // Model rows are data rows less one. Glyph cells report words for their glyphs.
        QCOMPARE(model.index(0, 0).data().toString(), u"Lena"_s);
        QCOMPARE(model.index(2, 0).data().toString(), QString());
        QCOMPARE(model.index(0, 1).data().toString(), u"up"_s);
        QCOMPARE(model.index(1, 1).data().toString(), u"no change"_s);
        QCOMPARE(model.index(2, 1).data().toString(), u"down"_s);

        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&table);
        QVERIFY(view && view->tableInterface());
        QAccessibleTableInterface* cells = view->tableInterface();
        // Accessibility reports the heading as the column description and the same texts for the
        // cells.
        QCOMPARE(cells->columnDescription(1), u"mark"_s);
        QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), u"Lena"_s);
        QCOMPARE(cells->cellAt(2, 1)->text(QAccessible::Name), u"down"_s);
    }
};

QTEST_MAIN(tst_TOvcTable)
#include "tst_TOvcTable.moc"
