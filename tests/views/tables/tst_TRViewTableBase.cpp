/*
 * Qt Test cases build a race, practice or at-the-line table view on a bare panel and check
 * behaviour the table views have in common. The areas covered are popup menu and column options by
 * mode, grid pens, alternating row colours, row-height keys and bounds, XML save order, the
 * save/load round trip, tolerant and failing loads, and the table and column property dialogs.
 * Each test makes its own TableView fixture, so no view state carries from one test or data row to
 * the next. Loading and saving go through LoadViewer and SaveViewer, and dialogs are answered by a
 * DialogScript that fills them and picks their result.
 */
#include "views/tables/TRViewTableBase.h"

#include "platform/Exception.h"
#include "support/DialogScript.h"
#include "support/TableChecks.h"
#include "support/ViewChecks.h"
#include "views/dialogs/TPBSpinEdit.h"
#include "views/tables/TRViewAtTheLineInfo.h"
#include "views/tables/TRViewPQInfo.h"
#include "views/tables/TRViewRaceInfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDomElement>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// What both kinds of table share, checked on the race table and on the
// at-the-line table alike.

namespace {
// Kind keys for TableView and the data rows; any string other than Race or Practice builds the
// at-the-line view, so AtTheLine is never compared itself.
const QString Race = u"race"_s;
const QString Practice = u"practice"_s;
const QString AtTheLine = u"at the line"_s;

// Fixture that owns a parent panel and the table view created on it, one per test or data row.
struct TableView
{
    // EndUserMode is handed to Create; the tests expect it to lock column sizing and moves and to
    // change which popup menu and keys are live.
    TableView(const QString& Kind, bool EndUserMode = true)
    {
        if (Kind == Race)
            view = TRViewBase::Create<TRViewRaceInfo>(&panel, EndUserMode);
        else if (Kind == Practice)
            view = TRViewBase::Create<TRViewPQInfo>(&panel, EndUserMode);
        else
            view = TRViewBase::Create<TRViewAtTheLineInfo>(&panel, EndUserMode);
    }
    // Detach runs in the destructor body, while panel still exists; view, declared after panel, is
    // then released before panel is destroyed.
    ~TableView() { view->Detach(); }
    // Copies are forbidden, since a second fixture holding the same view would detach it a second
    // time.
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    // Dereferences GetTable directly, so the view is expected to have built its table in Create.
    TOvcTable& Table() const { return *view->GetTable(); }
    // A fixed size gives every test the same cell geometry, and screenshots and paint counts need
    // the panel actually exposed, hence the wait.
    void Show()
    {
        panel.resize(900, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }

    QWidget panel;
    std::shared_ptr<TRViewTableBase> view;
};

// Data rows for tests that run once on the race table and once on the at-the-line table.
void AddViewRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("race") << Race;
    QTest::newRow("at the line") << AtTheLine;
}

// Indent -1 makes QDomNode::save add no whitespace at all, so whole documents or elements compare
// as single strings regardless of formatting.
QString Compact(const QDomNode& Node)
{
    QString text;
    QTextStream stream(&text);
    Node.save(stream, -1);
    return text;
}

// Returns the first top-level action whose text matches exactly, or nullptr; callers dereference
// the result without a check.
QAction* MenuItem(const QMenu& Menu, const QString& Text)
{
    for (QAction* item : Menu.actions()) {
        if (item->text() == Text)
            return item;
    }
    return nullptr;
}

// Writes Text into the line edit inside the TPBSpinEdit with the given object name; QVERIFY2 names
// the field when it is missing.
void TypeInto(QDialog& Dialog, const QString& Field, const QString& Text)
{
    auto* field = Dialog.findChild<TPBSpinEdit*>(Field);
    QVERIFY2(field, qPrintable(Field));
    field->findChild<QLineEdit*>()->setText(Text);
}

// Converts a view colour to the QRgb that a pixel of a grabbed image is compared with.
QRgb Rgb(TColor Color)
{
    return ToQColor(Color).rgb();
}
} // namespace

class tst_TRViewTableBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each of the two kinds in end-user and in editor mode.
    void popupMenuOnlyOutsideEndUserMode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("endUserMode");
        for (const QString& kind : {Race, AtTheLine}) {
            QTest::addRow("%s, end user", qPrintable(kind)) << kind << true;
            QTest::addRow("%s, editor", qPrintable(kind)) << kind << false;
        }
    }
    // End-user mode is expected to forbid column resizing and moving, and editor mode to allow
    // both; VerifyPopupMenu is given the four expected menu entries.
    void popupMenuOnlyOutsideEndUserMode()
    {
        QFETCH(QString, kind);
        QFETCH(bool, endUserMode);
        TableView t(kind, endUserMode);

        const TOvcTblOptions options = t.Table().Options();
        QCOMPARE(options.testFlag(TOvcTblOption::otoNoColResizing), endUserMode);
        QCOMPARE(options.testFlag(TOvcTblOption::otoAllowColMoves), !endUserMode);
        VerifyPopupMenu(
            *t.view, t.panel, endUserMode,
            {u"select columns"_s, u"table properties"_s, u"column properties"_s, u"-"_s});
        // The column-properties submenu must list one action per heading of the locked header row,
        // in the same order.
        const QMenu* columns = MenuItem(*t.view->GetPopupMenu(), u"column properties"_s)->menu();
        QVERIFY(columns);
        QStringList captions;
        for (const QAction* item : columns->actions())
            captions.append(item->text());
        QCOMPARE(captions, t.Table().LockedRowsCell().Headings);
        // The remaining part sends a context menu request, which only editor mode is checked for.
        if (endUserMode)
            return;

        // The menu opens where the viewport was clicked, below the header row.
        QMenu* menu = t.view->GetPopupMenu();
        QWidget* viewport = t.Table().viewport();
        const QPoint pos(7, 9);
        // A synthetic mouse context menu event carries both the local and the global position; the
        // menu is expected to open at the global one.
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &request);
        // QTRY polls because the menu may become visible only after events are processed; closing
        // it keeps it from staying open.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), viewport->mapToGlobal(pos));
        menu->close();
    }

    void gridLines_data() { AddViewRows(); }
    // Showing the grid turns on both normal and locked grid lines and leaves the focused and
    // unfocused cell pens at geNone; hiding turns grid lines off again. Only the effects change:
    // colours stay as they were before.
    void gridLines()
    {
        QFETCH(QString, kind);
        TableView t(kind);
        // Captured first so the colour checks prove that toggling the grid left the pen colours
        // alone.
        const TOvcGridPenSet before = t.Table().GridPenSet();

        t.view->SetShowGrid(true);
        TOvcGridPenSet pens = t.Table().GridPenSet();
        QVERIFY(t.view->GetShowGrid());
        QCOMPARE(pens.NormalGrid.Effect, TOvcGridEffect::geBoth);
        QCOMPARE(pens.LockedGrid.Effect, TOvcGridEffect::geBoth);
        QCOMPARE(pens.CellWhenFocused.Effect, TOvcGridEffect::geNone);
        QCOMPARE(pens.CellWhenUnfocused.Effect, TOvcGridEffect::geNone);
        QCOMPARE(pens.NormalGrid.NormalColor, before.NormalGrid.NormalColor);

        t.view->SetShowGrid(false);
        pens = t.Table().GridPenSet();
        QCOMPARE(pens.NormalGrid.Effect, TOvcGridEffect::geNone);
        QCOMPARE(pens.LockedGrid.Effect, TOvcGridEffect::geNone);
        QCOMPARE(pens.LockedGrid.NormalColor, before.LockedGrid.NormalColor);
    }

    void alternatingColorsByGridRow_data() { AddViewRows(); }
    // Rows 1 and 3 are odd data rows and take the odd colours (lime fill, blue text), row 2 is
    // even and takes the even ones (aqua fill, red text); row 0 is the header and keeps its
    // colour.
    void alternatingColorsByGridRow()
    {
        QFETCH(QString, kind);
        TRVelmoraInfo model;
        // Four standings with maxRowLimit 4 give enough data rows to see both odd and even rows.
        FeedStandings(model, 4);
        TableView t(kind);
        t.view->SetInfo(&model);
        LoadViewer(*t.view, u"<maxRowLimit>4</maxRowLimit><showGrid>False</showGrid>"_s);
        t.view->SetEvenFontColor(Colors::clRed);
        t.view->SetEvenCellColor(Colors::clAqua);
        t.view->SetOddFontColor(Colors::clBlue);
        t.view->SetOddCellColor(Colors::clLime);
        TOvcTable& table = t.Table();
        const TColor header = table.CellAttributes(0, 2).Color;

        // Before alternating colours are switched on, data cells use the plain window colour
        // whatever the odd and even colours are set to.
        QCOMPARE(table.CellAttributes(1, 2).Color, Colors::clWindow);
        t.view->SetUseAlternatingColors(true);
        QCOMPARE(table.CellAttributes(1, 2).Color, Colors::clLime);
        QCOMPARE(table.CellAttributes(1, 2).Font.Color, Colors::clBlue);
        QCOMPARE(table.CellAttributes(2, 2).Color, Colors::clAqua);
        QCOMPARE(table.CellAttributes(2, 2).Font.Color, Colors::clRed);
        QCOMPARE(table.CellAttributes(0, 2).Color, header);

        // The grid is off from the loaded XML, so the top-left pixel of each cell is expected to
        // be cell fill rather than a grid line.
        t.Show();
        const QImage shot = table.viewport()->grab().toImage();
        QCOMPARE(shot.pixel(CellRect(table, 1, 2).topLeft()), Rgb(Colors::clLime));
        QCOMPARE(shot.pixel(CellRect(table, 2, 2).topLeft()), Rgb(Colors::clAqua));
        QCOMPARE(shot.pixel(CellRect(table, 3, 2).topLeft()), Rgb(Colors::clLime));
    }

    // Race keys work only in editor mode, while at-the-line keys work in both modes.
    void rowHeightKeysAndBounds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("endUserMode");
        QTest::addColumn<bool>("keysWork");
        QTest::newRow("race, editor") << Race << false << true;
        QTest::newRow("race, end user") << Race << true << false;
        QTest::newRow("at the line, editor") << AtTheLine << false << true;
        QTest::newRow("at the line, end user") << AtTheLine << true << true;
    }
    // Traced with keys working: the loaded height 2 drops to 1 after two F10 presses and goes no
    // lower, then two F11 presses give 3 and F1 leaves it alone. When keys are ignored the height
    // stays at 2 throughout.
    void rowHeightKeysAndBounds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, endUserMode);
        QFETCH(bool, keysWork);
        TableView t(kind, endUserMode);
        TOvcTable& table = t.Table();

        LoadViewer(*t.view, u"<rowHeight>2</rowHeight>"_s);
        QTest::keyClick(&table, Qt::Key_F10);
        QTest::keyClick(&table, Qt::Key_F10);
        QCOMPARE(table.DefaultRowHeight(), keysWork ? 1 : 2);
        QTest::keyClick(&table, Qt::Key_F11);
        QTest::keyClick(&table, Qt::Key_F11);
        QTest::keyClick(&table, Qt::Key_F1);
        QCOMPARE(table.DefaultRowHeight(), keysWork ? 3 : 2);

        // A loaded height of 0 is ignored and the previous height stays.
        LoadViewer(*t.view, u"<rowHeight>0</rowHeight>"_s);
        QCOMPARE(table.DefaultRowHeight(), keysWork ? 3 : 2);
        // The largest int is held at MostRowHeight, and F11 cannot raise it further.
        LoadViewer(*t.view, u"<rowHeight>2147483647</rowHeight>"_s);
        QCOMPARE(table.DefaultRowHeight(), TRViewTableBase::MostRowHeight);
        QTest::keyClick(&table, Qt::Key_F11);
        QCOMPARE(table.DefaultRowHeight(), TRViewTableBase::MostRowHeight);
        // Grabbing after showing checks that the table still paints at the largest row height.
        t.Show();
        QVERIFY(!table.grab().isNull());
    }

    // Expected defaults per kind, as tag:text in saved order; at-the-line adds LineColor between
    // OddCellColor and showGrid, and the two first columns differ only in width (60 against 50).
    void savesElementsInOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("firstColumn");
        // The same font element text is used for both font and header_font of the first column.
        const QString font = u"<name>Tahoma</name><color>-16777208</color><size>8</size>"_s;
        const QString column = u"<column><position>0</position><number>0</number><width>%1</width>"
                               u"<visible>True</visible><font>"_s +
                               font +
                               u"</font><word_wrap>False</word_wrap><color>clWindow</color>"
                               u"<align>otaDefault</align><header_font>"_s +
                               font +
                               u"</header_font><caption>position</caption>"
                               u"<header_color>clBtnFace</header_color>"
                               u"<header_align>otaDefault</header_align></column>"_s;
        QTest::newRow("race") << Race
                              << QStringList{u"className:ViewRaceInfo"_s,
                                             u"left:100"_s,
                                             u"top:100"_s,
                                             u"width:600"_s,
                                             u"height:400"_s,
                                             u"maxRowLimit:0"_s,
                                             u"startingRow:1"_s,
                                             u"rowHeight:28"_s,
                                             u"pageTime:20"_s,
                                             u"useAlternatingColors:False"_s,
                                             u"EvenFontColor:clBlack"_s,
                                             u"EvenCellColor:$00B9FFFF"_s,
                                             u"OddFontColor:clBlack"_s,
                                             u"OddCellColor:$00B9FFB9"_s,
                                             u"showGrid:False"_s,
                                             u"enablePaging:True"_s,
                                             u"color:clWhite"_s,
                                             u"cellGridcolor:clNavy"_s,
                                             u"headerGridcolor:clBlack"_s}
                              << column.arg(60);
        QTest::newRow("at the line") << AtTheLine
                                     << QStringList{u"className:ViewAtTheLineInfo"_s,
                                                    u"left:100"_s,
                                                    u"top:100"_s,
                                                    u"width:200"_s,
                                                    u"height:100"_s,
                                                    u"maxRowLimit:10"_s,
                                                    u"startingRow:1"_s,
                                                    u"rowHeight:20"_s,
                                                    u"pageTime:0"_s,
                                                    u"useAlternatingColors:False"_s,
                                                    u"EvenFontColor:clBlack"_s,
                                                    u"EvenCellColor:$00B9FFFF"_s,
                                                    u"OddFontColor:clBlack"_s,
                                                    u"OddCellColor:$00B9FFB9"_s,
                                                    u"LineColor:clYellow"_s,
                                                    u"showGrid:False"_s,
                                                    u"enablePaging:True"_s,
                                                    u"color:clWhite"_s,
                                                    u"cellGridcolor:clBlack"_s,
                                                    u"headerGridcolor:clBlack"_s}
                                     << column.arg(50);
    }
    // The elements before the first column element must match values exactly and in order. The
    // first column must equal the template, and every column element in turn must carry position
    // 0, 1, 2, ... up to ColCount minus one.
    void savesElementsInOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, values);
        TableView t(kind);

        const QDomElement viewer = SaveViewer(*t.view).documentElement();

        QStringList saved;
        QDomElement child = viewer.firstChildElement();
        // Stops at the first column element, leaving child on it for the column checks below.
        for (; !child.isNull() && child.tagName() != u"column"; child = child.nextSiblingElement())
            saved.append(child.tagName() + u':' + child.text());
        QCOMPARE(saved, values);
        QTEST(Compact(child), "firstColumn");
        QStringList columns;
        for (; !child.isNull(); child = child.nextSiblingElement())
            columns.append(child.tagName() + u':' + child.firstChildElement().text());
        QStringList expected;
        for (int i = 0; i < t.Table().ColCount(); ++i)
            expected.append(u"column:"_s + QString::number(i));
        QCOMPARE(columns, expected);
    }

    void saveLoadRoundTrip_data() { AddViewRows(); }
    // Every element gets a non-default value, booleans are spelled in mixed case ("true", "TRUE",
    // "False") and colours appear both as names and in $-hex. A column with an escaped caption is
    // included, and a column is dragged after showing, so that all of these must survive saving
    // and reloading into a fresh end-user view.
    void saveLoadRoundTrip()
    {
        QFETCH(QString, kind);
        TableView source(kind, false);
        LoadViewer(*source.view,
                   u"<left>-3</left><top>7</top><width>321</width><height>123</height>"
                   u"<maxRowLimit>6</maxRowLimit><startingRow>4</startingRow>"
                   u"<rowHeight>31</rowHeight><pageTime>9</pageTime>"
                   u"<useAlternatingColors>true</useAlternatingColors>"
                   u"<EvenFontColor>clRed</EvenFontColor><EvenCellColor>$00123456</EvenCellColor>"
                   u"<OddFontColor>clBlue</OddFontColor><OddCellColor>clBtnFace</OddCellColor>"
                   u"<LineColor>clFuchsia</LineColor><showGrid>TRUE</showGrid>"
                   u"<enablePaging>False</enablePaging><color>clTeal</color>"
                   u"<cellGridcolor>clMaroon</cellGridcolor>"
                   u"<headerGridcolor>$00ABCDEF</headerGridcolor>"
                   u"<column><position>2</position><width>77</width><visible>False</visible>"
                   u"<font><name>Arial</name><color>255</color><size>14</size>"
                   u"<style>fsBold</style></font><word_wrap>True</word_wrap>"
                   u"<color>clYellow</color><align>otaCenter</align>"
                   u"<header_font><name>Courier</name><color>0</color><size>9</size>"
                   u"</header_font><caption>No. &amp; name</caption>"
                   u"<header_color>clGray</header_color>"
                   u"<header_align>otaBottomRight</header_align></column>"_s);
        source.Show();
        // Dragging needs the laid-out, visible table, so Show comes first.
        DragColumn(source.Table(), 0, 3);
        const QDomDocument saved = SaveViewer(*source.view);

        TableView target(kind);
        target.view->LoadFromXml(saved.documentElement().firstChildElement());

        // Saving the reloaded view must reproduce the first save character for character.
        QCOMPARE(Compact(SaveViewer(*target.view)), Compact(saved));
        QCOMPARE(target.view->GetMaxRowLimit(), 6);
        QCOMPARE(target.view->GetPageTime(), 9);
        // The negative left of -3 is kept as loaded.
        QCOMPARE(target.Table().geometry(), QRect(-3, 7, 321, 123));
        // The caption saved as "&amp;" in XML comes back as a plain ampersand.
        QCOMPARE(target.Table().GetColumnHeading(2), u"No. & name"_s);
        // The dragged column and the one it was dropped on exchanged places;
        // the hidden column between them stayed.
        QVERIFY(target.Table().Column(2).Hidden());
        QCOMPARE(target.Table().Column(0).ColumnId(), 3);
        QCOMPARE(target.Table().Column(3).ColumnId(), 0);
    }

    void loadIgnoresCaseAndUnknownNames_data() { AddViewRows(); }
    // Unknown tags, near-miss names such as maxRowLimit2, and a column element carrying only a
    // width must leave the saved state unchanged.
    void loadIgnoresCaseAndUnknownNames()
    {
        QFETCH(QString, kind);
        TableView t(kind);
        const QString before = Compact(SaveViewer(*t.view));

        LoadViewer(*t.view, u"<unknown>7</unknown><maxRowLimit2>7</maxRowLimit2>"
                            u"<column><width>5</width></column>"_s);
        QCOMPARE(Compact(SaveViewer(*t.view)), before);

        // Names match regardless of case. The text "x" reads as 0, "$10" reads as hexadecimal 16,
        // and "yes" does not count as true, so paging, on by default, is turned off.
        LoadViewer(*t.view, u"<MAXROWLIMIT>7</MAXROWLIMIT><StartingRow>x</StartingRow>"
                            u"<PAGETIME>$10</PAGETIME><ENABLEPAGING>yes</ENABLEPAGING>"_s);
        QCOMPARE(t.view->GetMaxRowLimit(), 7);
        QCOMPARE(t.view->GetStartingRow(), 0);
        QCOMPARE(t.view->GetPageTime(), 16);
        QVERIFY(!t.view->GetEnablePaging());
    }

    void badColourEndsTheLoadAndStillRedraws_data() { AddViewRows(); }
    // A colour that cannot be parsed throws and ends the load: startingRow 4, read before it, is
    // applied, while pageTime 9, after it, is not. The table must still repaint afterwards.
    void badColourEndsTheLoadAndStillRedraws()
    {
        QFETCH(QString, kind);
        TableView t(kind);
        t.Show();

        QVERIFY_THROWS_EXCEPTION(Exception,
                                 LoadViewer(*t.view, u"<startingRow>4</startingRow>"
                                                     u"<OddCellColor>nonsense</OddCellColor>"
                                                     u"<pageTime>9</pageTime>"_s));

        QCOMPARE(t.view->GetStartingRow(), 4);
        QVERIFY(t.view->GetPageTime() != 9);
        // PaintLog counts paint events on the viewport; the generous timeout allows for slow
        // platforms.
        PaintLog log(t.Table().viewport());
        t.Table().InvalidateTable();
        QTRY_VERIFY_WITH_TIMEOUT(log.Paints > 0, 10000);
    }

    // caption is the expected dialog title per kind and rowsShown the value the rows spin edit
    // first shows.
    void tableDialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("rowsShown");
        for (const bool accept : {true, false}) {
            const char* result = accept ? "OK" : "Cancel";
            QTest::addRow("race, %s", result)
                << Race << accept << u"Edit Racegrid properties "_s << u"1"_s;
            QTest::addRow("practice, %s", result)
                << Practice << accept << u"Edit Qualificationgrid properties "_s << u"1"_s;
            QTest::addRow("at the line, %s", result)
                << AtTheLine << accept << u"Edit At te linegrid properties "_s << u"9"_s;
        }
    }
    // At-the-line's default maxRowLimit of 10 appears as 9 in the dialog, and typing 4 is expected
    // to give a limit of 5. The Fill callback sets rows, page time, grid and alternating colours;
    // Cancel must leave the saved XML as it was.
    void tableDialog()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accept);
        TableView t(kind, false);
        const QString before = Compact(SaveViewer(*t.view));
        // Dialogs counts how many dialogs the script answered, so the test can check that exactly
        // one opened.
        DialogScript script;
        script.Result = accept ? QDialog::Accepted : QDialog::Rejected;
        script.Fill = [](QDialog& dialog) {
            QTEST(dialog.windowTitle(), "caption");
            QTEST(dialog.findChild<TPBSpinEdit*>(u"spEditNumberOfRows"_s)->text(), "rowsShown");
            dialog.findChild<QCheckBox*>(u"cbNoLimit"_s)->setChecked(false);
            TypeInto(dialog, u"spEditNumberOfRows"_s, u"4"_s);
            TypeInto(dialog, u"spEditPageTime"_s, u"5"_s);
            dialog.findChild<QCheckBox*>(u"cbShowGrid"_s)->setChecked(true);
            dialog.findChild<QCheckBox*>(u"cbUseAlternatingColors"_s)->setChecked(true);
        };

        MenuItem(*t.view->GetPopupMenu(), u"table properties"_s)->trigger();

        QCOMPARE(script.Dialogs, 1);
        if (!accept) {
            QCOMPARE(Compact(SaveViewer(*t.view)), before);
            return;
        }
        QCOMPARE(t.view->GetMaxRowLimit(), 5);
        QCOMPARE(t.view->GetPageTime(), 5);
        QVERIFY(t.view->GetShowGrid());
        QCOMPARE(t.Table().GridPenSet().NormalGrid.Effect, TOvcGridEffect::geBoth);
        QVERIFY(t.view->GetUseAlternatingColors());
    }

    void columnDialogFindsTheColumnOfItsKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accept");
        for (const QString& kind : {Race, AtTheLine}) {
            QTest::addRow("%s, OK", qPrintable(kind)) << kind << true;
            QTest::addRow("%s, Cancel", qPrintable(kind)) << kind << false;
        }
    }
    // The column submenu is indexed by column kind (ColumnId), not by position, so action 5 must
    // edit the column of kind 5 wherever it now stands. The headings belong to positions, so that
    // column shows the heading at position 2.
    void columnDialogFindsTheColumnOfItsKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accept);
        TableView t(kind, false);
        TOvcTable& table = t.Table();
        // Kind 5 stands at position 2; the headings stay with the positions.
        table.horizontalHeader()->moveSection(5, 2);
        const QStringList headings = table.LockedRowsCell().Headings;
        DialogScript script;
        script.Result = accept ? QDialog::Accepted : QDialog::Rejected;
        script.Fill = [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), u"Edit column properties: "_s);
            auto* text = dialog.findChild<QLineEdit*>(u"eText"_s);
            QCOMPARE(text->text(), headings.at(2));
            text->setText(u"Moved"_s);
        };
        const QMenu* columns = MenuItem(*t.view->GetPopupMenu(), u"column properties"_s)->menu();

        // Triggering action 5 opens the dialog for the column of kind 5, now at position 2.
        columns->actions().at(5)->trigger();

        QCOMPARE(script.Dialogs, 1);
        // On OK only the heading at position 2 changes; the heading at position 5, now held by
        // another column, stays either way.
        QCOMPARE(table.GetColumnHeading(2), accept ? u"Moved"_s : headings.at(2));
        QCOMPARE(table.GetColumnHeading(5), headings.at(5));

        // No column shows kind 7 any more: no dialog.
        table.Column(table.IndexOfColumnId(7)).SetColumnId(99);
        columns->actions().at(7)->trigger();
        QCOMPARE(script.Dialogs, 1);
    }
};

// QTEST_MAIN creates the QApplication that the widget-based views need.
QTEST_MAIN(tst_TRViewTableBase)
#include "tst_TRViewTableBase.moc"
