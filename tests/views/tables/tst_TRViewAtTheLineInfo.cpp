/*
 * Tests a table view that keeps the most recent line crossings in a ring of rows, newest
 * highlighted in a line colour, with ages counted back from the newest. The Crossings fixture
 * binds the view to a race model, and its Pass adds numbered crossings through that model; each
 * test then reads cell texts, colours, repainted regions or saved layout. The tests cover the
 * defaults, empty slots, wrap-around, time formatting, column headings, repaint scope, loading and
 * saving the ring size from a layout, and the table dialog. Times are in microseconds: 60000000
 * shows as one minute.
 */
#include "views/tables/TRViewAtTheLineInfo.h"

#include "racedata/TRtmcObjectEventDistributor.h"
#include "support/DialogScript.h"
#include "support/TableChecks.h"
#include "support/ViewChecks.h"
#include "support/ViewFixture.h"
#include "views/dialogs/TPBSpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Logical column indexes in the default layout, which newTable shows equal each column's id.
constexpr int PositionCol = 0;
constexpr int RegistrationCol = 3;
constexpr int LapsCol = 13;
constexpr int LapTimeCol = 14;

// The view, model and panel it uses come from ViewFixture; the constructor binds the model, so
// every test starts with an empty ring of ten.
struct Crossings : ViewFixture<TRViewAtTheLineInfo>
{
    Crossings() { view->SetInfo(&model); }
    TOvcTable& Table() const { return *view->GetTable(); }
    // Wide and high enough for every column and row.
    void Show()
    {
        Table().resize(850, 300);
        panel.resize(1000, 500);
        panel.show();
        // Waiting for exposure lets pixel grabs and paint logs see real painting rather than an
        // unshown widget.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }
    // Crossings by "C1" to "C<Count>", counted on from the last one.
    void Pass(int Count)
    {
        // passed carries over between calls, so Pass(3) then Pass(8) adds C1 to C3 and then C4 to
        // C11.
        for (int i = 0; i < Count; ++i) {
            ++passed;
            // Each crossing has a one-minute lap, and its total is passed minutes, so C3's total
            // is three minutes.
            model.AddPassing(u"C"_s + QString::number(passed), 60000000, passed * 60000000LL);
        }
    }
    // Grid row Row is in the line colour.
    bool InLineColor(int Row) const
    {
        // Only the registration column is sampled; the row counts as highlighted when both the
        // cell colour is the line colour and its font is black.
        const TOvcCellAttributes attributes = Table().CellAttributes(Row, RegistrationCol);
        return attributes.Color == view->GetLineColor() && attributes.Font.Color == Colors::clBlack;
    }

    // Number of crossings added so far, which is also the suffix of the last registration used.
    int passed = 0;
};

// Linear search of the model's competitors by registration number: true on the first match, false
// when none or the list is empty.
bool HoldsCompetitor(const TRVelmoraInfo& Model, QStringView Number)
{
    for (const auto& competitor : Model.GetCompetitors()) {
        if (competitor->GetRegistrationNumber() == Number)
            return true;
    }
    return false;
}
} // namespace

class tst_TRViewAtTheLineInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the defaults of a view created on a bare panel, without the fixture's model.
    void newTable()
    {
        QWidget panel;
        const auto view = TRViewBase::Create<TRViewAtTheLineInfo>(&panel);
        const TOvcTable& table = *view->GetTable();

        QCOMPARE(view->GetViewClassName(), u"ViewAtTheLineInfo"_s);
        QCOMPARE(view->GetReceiverName(), u"TRViewAtTheLineInfo"_s);
        QCOMPARE(view->GetTitle(), u"At te line"_s);
        QCOMPARE(table.geometry(), QRect(100, 100, 200, 100));
        QVERIFY(table.isVisibleTo(&panel));
        QVERIFY(table.DisplayOnly());
        QCOMPARE(table.ColorUnused(), Colors::clWhite);
        QCOMPARE(table.DefaultRowHeight(), TableLimits::NewRowHeight);
        // All sixteen columns are string cells 50 wide, and each column's id and object number
        // equal its index.
        QCOMPARE(table.ColCount(), 16);
        for (int i = 0; i < table.ColCount(); ++i) {
            QCOMPARE(table.Column(i).ColumnId(), i);
            QCOMPARE(table.Column(i).ColumnObject()->ColumnNumber(), i);
            QCOMPARE(table.Column(i).Width(), 50);
            QVERIFY(table.Column(i).StringCell());
        }
        const TOvcGridPen black{TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlack,
                                Colors::clBlack};
        QCOMPARE(table.GridPenSet().NormalGrid, black);
        QCOMPARE(table.GridPenSet().LockedGrid, black);
        QCOMPARE(table.GridPenSet().CellWhenFocused.Effect, TOvcGridEffect::geNone);
        QVERIFY(!view->GetShowGrid());
        QCOMPARE(view->GetRingSize(), 10);
        // The row limit is the ring size plus the header row, so ten slots give 11.
        QCOMPARE(table.RowLimit(), 11);
        QVERIFY(!table.RowHidden(1));
        // -1 marks that no crossing has been placed yet.
        QCOMPARE(view->GetNewestIndex(), -1);
        QCOMPARE(view->GetLineColor(), Colors::clYellow);
        view->Detach();
    }

    // Row 4 stands for any untouched slot: no highlight, dashes in the best lap, best laptime,
    // class number, laps, lap time and total time columns, and blanks elsewhere, including the
    // position column.
    void beforeAnyCrossing()
    {
        Crossings f;
        for (int row = 1; row <= 10; ++row)
            QVERIFY(!f.InLineColor(row));
        QStringList texts;
        for (int col = 0; col < f.Table().ColCount(); ++col)
            texts.append(CellString(f.Table(), 4, col));
        const QString dash = u"-"_s;
        QCOMPARE(texts, (QStringList{QString(), dash, dash, QString(), QString(), QString(),
                                     QString(), QString(), QString(), QString(), QString(), dash,
                                     QString(), dash, dash, dash}));
        // Painting a slot never filled looks its empty number up.
        QVERIFY(HoldsCompetitor(f.model, u""));

        // Once the model is detached, every cell's data reports index 0.
        f.view->SetInfo(nullptr);
        for (int col = 0; col < f.Table().ColCount(); ++col)
            QCOMPARE(f.Table().CellData(4, col).index(), 0u);
    }

    // Position texts are minus the age of each slot, that is the newest index minus the slot,
    // modulo 10, with the newest left blank. After three crossings, newest is slot 2: row 1 (slot
    // 0) shows -2, and row 4 (slot 3) shows -9, since (2 - 3) mod 10 is 9.
    void ringOfCrossings()
    {
        Crossings f;
        f.Pass(3);

        QCOMPARE(ColumnStrings(f.Table(), RegistrationCol).mid(0, 4),
                 (QStringList{u"C1"_s, u"C2"_s, u"C3"_s, QString()}));
        QCOMPARE(ColumnStrings(f.Table(), PositionCol),
                 (QStringList{u"-2"_s, u"-1"_s, QString(), u"-9"_s, u"-8"_s, u"-7"_s, u"-6"_s,
                              u"-5"_s, u"-4"_s, u"-3"_s}));
        for (int row = 1; row <= 10; ++row)
            QCOMPARE(f.InLineColor(row), row == 3);

        // Eleven crossings in all wrap around: C11 overwrites slot 0, so the newest index is 0,
        // and row 2 still holds C2. Slot 1 then has age 9, and slot 9 has age 1.
        f.Pass(8);

        QCOMPARE(f.view->GetNewestIndex(), 0);
        QCOMPARE(CellString(f.Table(), 1, RegistrationCol), u"C11"_s);
        QCOMPARE(CellString(f.Table(), 2, RegistrationCol), u"C2"_s);
        const QStringList ages = ColumnStrings(f.Table(), PositionCol);
        QCOMPARE(ages.at(0), QString());
        QCOMPARE(ages.at(1), u"-9"_s);
        QCOMPARE(ages.at(9), u"-1"_s);
        QVERIFY(f.InLineColor(1));
        QVERIFY(!f.InLineColor(3));

        // Only the x of the pixel comes from the registration cell; the y is a row's top edge.
        // With the grid off, that edge shows the row background: fuchsia for the newest row and
        // the window colour for the next row.
        f.view->SetLineColor(Colors::clFuchsia);
        f.Show();
        const QImage shot = f.Table().viewport()->grab().toImage();
        const QPoint inside = CellRect(f.Table(), 1, RegistrationCol).center();
        QCOMPARE(shot.pixelColor(inside.x(), CellRect(f.Table(), 1, 5).top()),
                 ToQColor(Colors::clFuchsia));
        QCOMPARE(shot.pixelColor(inside.x(), CellRect(f.Table(), 2, 5).top()),
                 ToQColor(Colors::clWindow));
    }

    void timeRule_data()
    {
        // The lap time here feeds best lap time, lap time and total time at once, so one rule
        // governs columns 2, 14 and 15.
        QTest::addColumn<qint64>("lapTime");
        QTest::addColumn<QString>("text");
        // Zero, negatives and this value all show a dash. An hour or more uses hours, and shorter
        // times use a space-padded minute.
        QTest::newRow("no time from the feed") << 3599999000LL << u"-"_s;
        QTest::newRow("an hour") << 3600000000LL << u"01:00:00.000"_s;
        QTest::newRow("a minute and more") << 65042000LL << u" 1:05.042"_s;
        QTest::newRow("zero") << 0LL << u"-"_s;
        QTest::newRow("negative") << -1000LL << u"-"_s;
    }
    void timeRule()
    {
        QFETCH(qint64, lapTime);
        Crossings f;
        f.model.FindCompetitor(u"A"_s)->SetBestLapTime(lapTime);

        f.model.AddPassing(u"A"_s, lapTime, lapTime);

        QTEST(CellString(f.Table(), 1, LapTimeCol), "text");
        QTEST(CellString(f.Table(), 1, LapTimeCol + 1), "text");
        QTEST(CellString(f.Table(), 1, 2), "text");
    }

    // Each heading stands over the data it names.
    void competitorColumns()
    {
        Crossings f;
        ApplyFeed(f.model,
                  {u"$C,3,\"Open\""_s, u"$A,\"A\",\"17\",4711,\"Ann\",\"Berg\",\"SWE\",3"_s,
                   u"$COMP,\"A\",\"17\",3,\"Ann\",\"Berg\",\"SWE\",\"Team X\""_s,
                   u"$G,1,\"A\",12,\"00:20:00\""_s, u"$H,1,\"A\",7,\"00:01:05.042\""_s,
                   u"$J,\"A\",\"00:01:06.1\",\"00:20:05.250\""_s});
        f.model.AddPassing(u"NEW"_s, 60000000, 120000000);

        QCOMPARE(HeadedRow(f.Table(), 1),
                 (QStringList{u"position: -1"_s, u"best lap: 7"_s, u"best laptime:  1:05.042"_s,
                              u"registration number: A"_s, u"competitor number: 17"_s,
                              u"transponder number: 4711"_s, u"full name: Ann Berg"_s,
                              u"first name: Ann"_s, u"last name: Berg"_s, u"nationality: SWE"_s,
                              u"additional information: Team X"_s, u"class number: 3"_s,
                              u"class description: Open"_s, u"laps: 12"_s, u"lap time:  1:06.100"_s,
                              u"total time: 20:05.250"_s}));
        QStringList unknown;
        for (int col = 0; col < f.Table().ColCount(); ++col)
            unknown.append(CellString(f.Table(), 2, col));
        // A competitor absent from the feed shows only its registration, dashes and the times
        // taken from the crossing itself, yet afterwards the model holds it.
        QCOMPARE(unknown, (QStringList{QString(), u"-"_s, u"-"_s, u"NEW"_s, QString(), QString(),
                                       QString(), QString(), QString(), QString(), QString(),
                                       u"-"_s, QString(), u"-"_s, u" 1:00.000"_s, u" 2:00.000"_s}));
        QVERIFY(HoldsCompetitor(f.model, u"NEW"));
    }

    // Moving the section changes where the position column is drawn, not its logical index.
    void crossingRepaintsItsRowsAndTheAges()
    {
        Crossings f;
        // The ages stand fifth from the left.
        f.Table().horizontalHeader()->moveSection(PositionCol, 4);
        f.Pass(2);
        f.Show();
        PaintLog log(f.Table().viewport());

        // The third crossing moves the highlight from row 2 to row 3, so both rows repaint whole.
        // The ages change in every row, so row 7 repaints only in the ages column. Row 1, which
        // changed in neither way, keeps its other cells.
        f.Pass(1);

        QTRY_VERIFY_WITH_TIMEOUT(log.Paints > 0, 10000);
        QVERIFY(log.Painted.contains(CellRect(f.Table(), 2, 0)));
        QVERIFY(log.Painted.contains(CellRect(f.Table(), 3, 0)));
        QVERIFY(log.Painted.contains(CellRect(f.Table(), 7, 4)));
        QVERIFY(!log.Painted.intersects(CellRect(f.Table(), 7, 0)));
        QVERIFY(!log.Painted.intersects(CellRect(f.Table(), 1, 6)));
    }

    // A race or practice publication repaints the cells whose data it
    // changed, none when it changed nothing shown, and keeps the ring.
    void otherPublicationsRepaintWhatChangedAndKeepTheRing()
    {
        // The marker cell gives PaintThrough something to paint. A log holding exactly the
        // marker's region therefore proves that the practice publication itself repainted nothing.
        Crossings f;
        f.Pass(2);
        f.Show();
        QWidget& cells = *f.Table().viewport();
        const QRect marker = CellRect(f.Table(), 5, PositionCol);
        GetDistributor(ChannelName::RaceInfo)->Distribute(&f.model);
        // Whatever was waiting to be looked at and painted has been.
        QVERIFY(PaintThrough(cells, marker));
        PaintLog log(&cells);
        GetDistributor(ChannelName::PQInfo)->Distribute(&f.model);
        QVERIFY(PaintThrough(cells, marker));
        QCOMPARE(log.Painted, QRegion(marker));

        // A laps update for C2 repaints only C2's laps cell, not another row's laps or C2's other
        // cells.
        ApplyFeed(f.model, {u"$G,1,\"C2\",5,\"00:05:00\""_s});
        QTRY_VERIFY_WITH_TIMEOUT(log.Painted.contains(CellRect(f.Table(), 2, LapsCol)), 10000);
        QVERIFY(!log.Painted.intersects(CellRect(f.Table(), 1, LapsCol)));
        QVERIFY(!log.Painted.intersects(CellRect(f.Table(), 2, RegistrationCol)));
        // Clearing the model leaves the ring as it was: the newest slot and C2's text survive.
        f.model.ClearAll();

        QCOMPARE(f.view->GetNewestIndex(), 1);
        QCOMPARE(CellString(f.Table(), 2, RegistrationCol), u"C2"_s);
    }

    // The layout places column id 1 (best lap) at position 3 and sets its font and colour. The
    // cell stays a string cell, and for C1 it shows the best-lap dash rather than a registration.
    void numberSetsOnlyTheId()
    {
        Crossings f;
        f.Pass(1);
        LoadViewer(*f.view, u"<column><position>3</position><number>1</number>"
                            u"<font><name>Arial</name><color>255</color><size>9</size></font>"
                            u"<color>clRed</color></column>"_s);
        const TOvcTableColumn& column = f.Table().Column(3);

        QCOMPARE(column.ColumnId(), 1);
        QVERIFY(column.StringCell());
        QCOMPARE(column.StringCell()->Font.Name, u"Arial"_s);
        QCOMPARE(column.StringCell()->Color, Colors::clRed);
        QCOMPARE(CellString(f.Table(), 1, 3), u"-"_s);
    }

    void ringSizeFromTheLayout_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("saved");
        const QString most = QString::number(std::numeric_limits<int>::max());
        const QString mostCrossings = QString::number(TRViewAtTheLineInfo::MostCrossings);
        QTest::newRow("3") << u"3"_s << 3 << u"3"_s;
        QTest::newRow("1") << u"1"_s << 1 << u"1"_s;
        // Text that is not a number, or is negative, reads as 0; anything above MostCrossings is
        // clamped to it, and the clamped value is what gets saved.
        QTest::newRow("0: only the header") << u"0"_s << 0 << u"0"_s;
        QTest::newRow("no number") << u"ten"_s << 0 << u"0"_s;
        QTest::newRow("negative") << u"-4"_s << 0 << u"0"_s;
        QTest::newRow("largest") << most << TRViewAtTheLineInfo::MostCrossings << mostCrossings;
    }
    void ringSizeFromTheLayout()
    {
        QFETCH(QString, value);
        QFETCH(int, size);
        Crossings f;
        f.Pass(2);

        LoadViewer(*f.view, u"<maxRowLimit>%1</maxRowLimit>"_s.arg(value));

        QCOMPARE(f.view->GetRingSize(), size);
        // A ring of 0 still keeps one data row, hidden, so the row limit never drops below 2.
        QCOMPARE(f.Table().RowLimit(), std::max(size, 1) + 1);
        QCOMPARE(f.Table().RowHidden(1), size == 0);
        QTEST(SaveViewer(*f.view).documentElement().firstChildElement(u"maxRowLimit"_s).text(),
              "saved");
        // Every crossing was dropped with the old ring.
        QCOMPARE(CellString(f.Table(), 1, RegistrationCol), QString());
        // The next crossing goes to the slot after the newest, or the first.
        f.Pass(3);
        // Loading keeps the newest index at most size - 1, and the three further crossings advance
        // it modulo size. For size 3: min(1, 2) = 1 and (1 + 3) % 3 = 1, so C5 lands in row 2. For
        // size 1 the index stays 0, and for size 0 it is -1.
        const int newest = size == 0 ? -1 : (std::min(1, size - 1) + 3) % size;
        QCOMPARE(f.view->GetNewestIndex(), newest);
        if (size > 0)
            QCOMPARE(CellString(f.Table(), newest + 1, RegistrationCol), u"C5"_s);
        f.Show();
        QVERIFY(!f.Table().grab().isNull());
    }

    void tableDialog_data()
    {
        QTest::addColumn<int>("ring");
        QTest::addColumn<QString>("rowsShown");
        QTest::addColumn<int>("ringAfterOK");
        QTest::newRow("three rows") << 3 << u"2"_s << 3;
        QTest::newRow("one row") << 1 << u"1"_s << 2;
    }
    // A ring of 3 shows 2 rows in the dialog and stays 3 after OK. A ring of 1 shows 1 row and
    // becomes 2.
    void tableDialog()
    {
        QFETCH(int, ring);
        QFETCH(int, ringAfterOK);
        Crossings f;
        LoadViewer(*f.view, u"<maxRowLimit>%1</maxRowLimit>"_s.arg(ring));
        f.Pass(2);
        DialogScript script;
        // The script checks that paging and no-limit controls are hidden while the colour group
        // shows. It confirms the line-colour button offers the current yellow, then answers with
        // aqua.
        script.Fill = [&](QDialog& dialog) {
            QTEST(dialog.findChild<TPBSpinEdit*>(u"spEditNumberOfRows"_s)->text(), "rowsShown");
            QVERIFY(dialog.findChild<QGroupBox*>(u"gbPaging"_s)->isHidden());
            QVERIFY(dialog.findChild<QCheckBox*>(u"cbNoLimit"_s)->isHidden());
            QVERIFY(dialog.findChild<TPBSpinEdit*>(u"speditFirstRow"_s)->isHidden());
            QVERIFY(!dialog.findChild<QGroupBox*>(u"gbColor"_s)->isHidden());
            script.Color = ToQColor(Colors::clAqua);
            ClickButton(dialog, u"bLineColor"_s);
            QCOMPARE(script.OfferedColor, ToQColor(Colors::clYellow));
        };

        f.view->TablePropertiesClick();

        QCOMPARE(f.view->GetRingSize(), ringAfterOK);
        QCOMPARE(f.Table().RowLimit(), ringAfterOK + 1);
        QCOMPARE(f.view->GetLineColor(), Colors::clAqua);
        // Confirming the dialog rebuilds the ring, so every slot is empty again.
        QCOMPARE(ColumnStrings(f.Table(), RegistrationCol), QStringList(ringAfterOK));
    }
};

// QTEST_MAIN provides main: it creates the application object and runs every private slot as a
// test function.
QTEST_MAIN(tst_TRViewAtTheLineInfo)
#include "tst_TRViewAtTheLineInfo.moc"
