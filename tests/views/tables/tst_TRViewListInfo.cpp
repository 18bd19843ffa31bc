/*
 * Tests the standings table of TRViewRaceInfo against a fixture model. Each test attaches the
 * model, feeds it standings or feed lines and loads layout settings. It then reads cells, row
 * limits, page counts, timers and paint logs back from the TOvcTable. The Standings fixture sets
 * the model before loading the layout, so row counting and paging are checked on a view that
 * already holds data. Numbers builds expected position columns. SavedValue reads one element back
 * from the saved layout. LogRecorder takes over the log sink so a test can see the reported text.
 */
#include "views/tables/TRViewListInfo.h"

#include "foundation/TRLogClient.h"
#include "platform/Exception.h"
#include "platform/gui/TRPanel.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "support/DialogScript.h"
#include "support/TableChecks.h"
#include "support/ViewChecks.h"
#include "support/ViewFixture.h"
#include "views/Pictures.h"
#include "views/dialogs/TPBSpinEdit.h"
#include "views/tables/TRViewRaceInfo.h"

#include <QCheckBox>
#include <QDomElement>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// The standings base, seen through the race table.

namespace {
// Column ids used below. The headings in everyKindOfOneRow show the full order: 3 is the full
// name, 10 and 11 are the lap times, 13 is the total time and 14 is the speed.
constexpr int PositionCol = 0;
constexpr int MarkCol = 1;
constexpr int FirstNameCol = 4;
constexpr int LapsCol = 8;
constexpr int DiffCol = 9;
constexpr int RegistrationCol = 15;

// The race table on its panel with a model of Rows standings, after a layout
// has set Settings.
struct Standings : ViewFixture<TRViewRaceInfo>
{
    // The order matters: the model is fed and attached before LoadViewer, so the layout's row
    // limit meets a table that already counts Rows standings. For example, Rows 25 with no limit
    // gives RowLimit 26, which is the header row plus 25 data rows.
    explicit Standings(int Rows, const QString& Settings = QString())
    {
        FeedStandings(model, Rows);
        view->SetInfo(&model);
        LoadViewer(*view, Settings);
    }
    TOvcTable& Table() const { return *view->GetTable(); }
    // Paint-based checks need a visible viewport, so this waits until the window is exposed before
    // returning.
    void Show()
    {
        panel.resize(900, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }
};

// Builds Count consecutive decimal strings starting at First. For example, First 11 and Count 10
// gives "11" to "20", the position column of a second page of ten. A Count of zero or less gives
// an empty list.
QStringList Numbers(int First, int Count)
{
    QStringList numbers;
    for (int i = 0; i < Count; ++i)
        numbers.append(QString::number(First + i));
    return numbers;
}

// Saves the view to XML and returns the text of the first child of the root with this tag name. It
// returns an empty string when there is no such element.
QString SavedValue(IRViewBase& View, const QString& Element)
{
    return SaveViewer(View).documentElement().firstChildElement(Element).text();
}

// Keeps what the log sources write.
class LogRecorder : public TRLogSink
{
public:
    // Installs itself as the log sink for its lifetime and sets the sink back to null when
    // destroyed, so only one recorder should exist at a time.
    LogRecorder() { SetLogSink(this); }
    ~LogRecorder() override { SetLogSink(nullptr); }
    // Accepts every level and source, so no line is filtered out before Write.
    bool IsEnabled(int, int) override { return true; }
    void Write(int, int, const QString& Text) override { Lines.append(Text); }
    // Every client gets id 1, because only the text is kept.
    int RegisterClient(const QString&) override { return 1; }

    QStringList Lines;
};
} // namespace

class tst_TRViewListInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newTable_data()
    {
        QTest::addColumn<bool>("onLayoutPanel");
        QTest::newRow("layout panel") << true;
        QTest::newRow("other parent") << false;
    }
    // Without a model, a fresh view shows only the header: RowLimit 2 with row 1 hidden. The
    // unused area takes the colour of a TRPanel parent and is white under any other widget.
    void newTable()
    {
        QFETCH(bool, onLayoutPanel);
        TRPanel layoutPanel(u"pCentral"_s, Colors::clTeal, nullptr);
        QWidget otherParent;
        // The cast gives both branches of the conditional one pointer type.
        QWidget* parent = onLayoutPanel ? static_cast<QWidget*>(&layoutPanel) : &otherParent;
        const auto view = TRViewBase::Create<TRViewRaceInfo>(parent);
        const TOvcTable& table = *view->GetTable();

        QCOMPARE(table.parentWidget(), parent);
        QVERIFY(table.isVisibleTo(parent));
        QCOMPARE(table.ColorUnused(), onLayoutPanel ? Colors::clTeal : Colors::clWhite);
        QCOMPARE(table.geometry(), QRect(100, 100, 600, 400));
        QVERIFY(table.DisplayOnly());
        QCOMPARE(table.LockedCols(), 0);
        QCOMPARE(table.DefaultRowHeight(), 28);
        QVERIFY(!table.LockedRowsCell().ShowLetters);
        QCOMPARE(table.ColCount(), 19);
        for (int i = 0; i < table.ColCount(); ++i) {
            const TOvcTableColumn& column = table.Column(i);
            // The column id and the column object's number both start equal to the index;
            // columnNumberMismatchIsReported breaks this on purpose.
            QCOMPARE(column.ColumnId(), i);
            QCOMPARE(column.ColumnObject()->ColumnNumber(), i);
            QCOMPARE(column.Width(), 60);
            QCOMPARE(column.GlyphCell() != nullptr, i == MarkCol);
            QCOMPARE(column.StringCell() != nullptr, i != MarkCol);
        }
        const TOvcGridPenSet& pens = table.GridPenSet();
        QCOMPARE(pens.NormalGrid, (TOvcGridPen{TOvcGridEffect::geNone, Qt::SolidLine,
                                               Colors::clNavy, Colors::clNavy}));
        QCOMPARE(pens.LockedGrid, (TOvcGridPen{TOvcGridEffect::geNone, Qt::SolidLine,
                                               Colors::clBlack, Colors::clBlack}));
        QCOMPARE(table.RowLimit(), 2);
        QVERIFY(table.RowHidden(1));
        QCOMPARE(view->GetPageCount(), 1);
        QCOMPARE(view->GetCurrentPage(), 1);
        QVERIFY(!view->GetPagingTimer().GetEnabled());
        // The page time of 20 seconds (checked below) gives 20 × 1000 = 20000 ms.
        QCOMPARE(view->GetPagingTimer().GetInterval(), 20000u);
        QVERIFY(view->GetRefreshTimer().GetEnabled());
        QCOMPARE(view->GetRefreshTimer().GetInterval(), 1000u);
        QCOMPARE(view->GetPageTime(), 20);
        QVERIFY(view->GetEnablePaging());
        QCOMPARE(view->GetReceiverName(), u"TRViewRaceInfo"_s);
        view->Detach();
    }

    void countsRowsOnItsChannelsOnly_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("counts");
        QTest::newRow("ListInfo") << u"ListInfo"_s << true;
        QTest::newRow("RaceInfo") << u"RaceInfo"_s << true;
        QTest::newRow("MonitorInfo") << u"MonitorInfo"_s << true;
        QTest::newRow("PQInfo") << u"PQInfo"_s << false;
        QTest::newRow("AtTheLineInfo") << u"AtTheLineInfo"_s << false;
    }
    // SetInfo alone leaves the header-only limit of 2. Only a distribution on ListInfo, RaceInfo
    // or MonitorInfo recounts: 5 standings plus the header gives 6, and row 1 is then shown.
    // PQInfo and AtTheLineInfo leave the table as it was.
    void countsRowsOnItsChannelsOnly()
    {
        QFETCH(QString, channel);
        QFETCH(bool, counts);
        ViewFixture<TRViewRaceInfo> f;
        FeedStandings(f.model, 5);
        f.view->SetInfo(&f.model);
        QCOMPARE(f.view->GetTable()->RowLimit(), 2);

        GetDistributor(channel)->Distribute(&f.model);

        QCOMPARE(f.view->GetTable()->RowLimit(), counts ? 6 : 2);
        QCOMPARE(f.view->GetTable()->RowHidden(1), !counts);
    }

    // A layout loaded before SetInfo changes nothing: the 5 fed standings and the limit of 3 are
    // ignored, and row 1 has no text and glyph -1.
    void withoutModelOnlyTheHeaderShows()
    {
        ViewFixture<TRViewRaceInfo> f;
        FeedStandings(f.model, 5);
        LoadViewer(*f.view, u"<maxRowLimit>3</maxRowLimit>"_s);
        const TOvcTable& table = *f.view->GetTable();

        QCOMPARE(table.RowLimit(), 2);
        QVERIFY(table.RowHidden(1));
        QCOMPARE(f.view->GetPageCount(), 1);
        QCOMPARE(CellString(table, 1, PositionCol), QString());
        QCOMPARE(CellGlyph(table, 1, MarkCol), -1);
    }

    // maxRowLimit counts the header row, so 11 means ten data rows a page. For 25 rows, pages
    // start at 1, 11 and 21; 21 rows also needs three pages, while 20 fills exactly two. With
    // fewer rows than a page, the limit shrinks to rows + 1, so 4 rows gives 5.
    void pagesOfDataIndexes_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowLimit");
        QTest::addColumn<QList<int>>("firstIndexes");
        const QString tenAPage = u"<maxRowLimit>11</maxRowLimit>"_s;
        QTest::newRow("no limit") << QString() << 25 << 26 << QList<int>{1};
        QTest::newRow("ten a page") << tenAPage << 25 << 11 << QList<int>{1, 11, 21};
        QTest::newRow("one row over") << tenAPage << 21 << 11 << QList<int>{1, 11, 21};
        QTest::newRow("full pages") << tenAPage << 20 << 11 << QList<int>{1, 11};
        QTest::newRow("fewer rows than a page") << tenAPage << 4 << 5 << QList<int>{1};
        // startingRow shifts every page's first index. With ten a page over 40 rows, starting at 3
        // gives pages 3, 13, 23 and 33, and the last page runs past row 40.
        QTest::newRow("starting row 3")
            << u"<startingRow>3</startingRow>"_s << 25 << 26 << QList<int>{3};
        QTest::newRow("starting row 0")
            << u"<startingRow>0</startingRow>"_s << 25 << 26 << QList<int>{0};
        QTest::newRow("starting row 3, ten a page") << u"<startingRow>3</startingRow>"_s + tenAPage
                                                    << 40 << 11 << QList<int>{3, 13, 23, 33};
        // With paging off there are still three pages and the timer is still enabled, but every
        // page shows from index 1.
        QTest::newRow("paging off") << tenAPage + u"<enablePaging>False</enablePaging>"_s << 25
                                    << 11 << QList<int>{1, 1, 1};
    }
    void pagesOfDataIndexes()
    {
        QFETCH(int, rows);
        QFETCH(int, rowLimit);
        QFETCH(QList<int>, firstIndexes);
        QFETCH(QString, settings);
        Standings f(rows, settings);
        const TOvcTable& table = f.Table();

        QCOMPARE(table.RowLimit(), rowLimit);
        QVERIFY(!table.RowHidden(1));
        QCOMPARE(f.view->GetPageCount(), firstIndexes.size());
        QCOMPARE(f.view->GetPagingTimer().GetEnabled(), firstIndexes.size() > 1);
        for (int page = 0; page < firstIndexes.size(); ++page) {
            QCOMPARE(f.view->GetCurrentPage(), page + 1);
            const int first = firstIndexes.at(page);
            QCOMPARE(ColumnStrings(table, PositionCol), Numbers(first, rowLimit - 1));
            for (int row = 1; row < rowLimit; ++row) {
                const int index = first + row - 1;
                // An index below 1 (as with starting row 0) or past the last standing still shows
                // its number in the position column. It has no registration, an empty mark glyph
                // and no last name.
                const bool hasKey = index >= 1 && index <= rows;
                QCOMPARE(CellString(table, row, RegistrationCol),
                         hasKey ? u"R"_s + QString::number(index) : QString());
                if (!hasKey) {
                    QCOMPARE(CellGlyph(table, row, MarkCol), Glyphs::Empty);
                    QCOMPARE(CellString(table, row, FirstNameCol + 1), QString());
                }
            }
            f.view->NextPage();
        }
        // NextPage after the last page wraps back to page 1.
        QCOMPARE(f.view->GetCurrentPage(), 1);
    }

    void pagingTimerTurnsThePage()
    {
        Standings f(25, u"<maxRowLimit>11</maxRowLimit>"_s);
        f.Show();
        PaintLog log(f.Table().viewport());

        // A page time of 1 second sets a 1000 ms interval. The timer then turns through pages 2
        // and 3 of the 25 rows and wraps to 1, repainting the cells each time.
        f.view->SetPageTime(1);

        QCOMPARE(f.view->GetPagingTimer().GetInterval(), 1000u);
        QTRY_COMPARE_WITH_TIMEOUT(f.view->GetCurrentPage(), 2, 10000);
        QCOMPARE(CellString(f.Table(), 1, PositionCol), u"11"_s);
        QTRY_VERIFY_WITH_TIMEOUT(log.Painted.contains(CellRect(f.Table(), 10, PositionCol)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.view->GetCurrentPage(), 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.view->GetCurrentPage(), 1, 10000);

        // Fewer rows than a page: the timer stops.
        LoadViewer(*f.view, u"<maxRowLimit>0</maxRowLimit>"_s);
        QCOMPARE(f.view->GetPageCount(), 1);
        QVERIFY(!f.view->GetPagingTimer().GetEnabled());
        QCOMPARE(f.view->GetCurrentPage(), 1);
    }

    void refreshTimerRepaintsTheMarksAndEndsARedrawLock()
    {
        Standings f(5);
        f.Show();
        TOvcTable& table = f.Table();
        // The marks stand third from the left.
        table.horizontalHeader()->moveSection(MarkCol, 2);
        // Lets the header move settle before logging starts, so its repaint is not counted.
        QCoreApplication::processEvents();
        PaintLog log(table.viewport());
        // The redraw lock holds back the invalidated cell. The checks expect the refresh timer
        // (1000 ms by default) to end the lock, painting that cell and the mark cells of all five
        // rows in their moved place, but not row 1 of column 3.
        table.LockRedraw();
        table.InvalidateCell(4, PositionCol);

        QTRY_VERIFY_WITH_TIMEOUT(log.Paints > 0, 10000);

        QVERIFY(log.Painted.contains(CellRect(table, 4, PositionCol)));
        for (int row = 1; row <= 5; ++row)
            QVERIFY(log.Painted.contains(CellRect(table, row, 2)));
        QVERIFY(!log.Painted.intersects(CellRect(table, 1, 3)));
    }

    // Each heading stands over the data it names.
    void everyKindOfOneRow()
    {
        ViewFixture<TRViewRaceInfo> f;
        f.view->SetInfo(&f.model);
        // The feed lines supply the class, the track length, the competitor, the race and practice
        // lines and the passing. Together they fill every column of position 1.
        ApplyFeed(f.model,
                  {u"$C,3,\"Open\""_s, u"$E,\"TRACKLENGTH\",\"2.5\""_s,
                   u"$A,\"R1\",\"17\",4711,\"Ann\",\"Berg\",\"SWE\",3"_s,
                   u"$COMP,\"R1\",\"17\",3,\"Ann\",\"Berg\",\"SWE\",\"Team X\""_s,
                   u"$G,1,\"R1\",12,\"00:20:05.250\""_s, u"$H,1,\"R1\",7,\"00:01:05.042\""_s,
                   u"$J,\"R1\",\"00:01:06.1\",\"00:20:05.250\""_s});
        const TOvcTable& table = *f.view->GetTable();

        // The leader's diff is empty. The speed matches the track length over the best lap: 2.5 ×
        // 3600 / 65.042 ≈ 138.37.
        QCOMPARE(HeadedRow(table, 1),
                 (QStringList{u"position: 1"_s, u"mark: "_s, u"competitor number: 17"_s,
                              u"full name: Ann Berg"_s, u"first name: Ann"_s, u"last name: Berg"_s,
                              u"nationality: SWE"_s, u"class description: Open"_s, u"laps: 12"_s,
                              u"diff: "_s, u"lap time:  1:06.100"_s, u"best laptime:  1:05.042"_s,
                              u"best lap: 7"_s, u"total time: 20:05.250"_s, u"speed: 138.37"_s,
                              u"registration number: R1"_s, u"transponder number: 4711"_s,
                              u"additional information: Team X"_s, u"class number: 3"_s}));
        QCOMPARE(CellGlyph(table, 1, MarkCol), Glyphs::Dot);
    }

    void timeAndSpeedTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // Values are in microseconds. 3599999000 is 59:59.999, still without hours. 3600000000 is
        // one hour and gains the hours field. 90061001000 is 25 h 1 min 1.001 s, so hours are not
        // wrapped at a day.
        constexpr int lapTime = 10, bestLapTime = 11, totalTime = 13, speed = 14;
        QTest::newRow("total time 0") << totalTime << 0LL << QString();
        QTest::newRow("total time under an hour") << totalTime << 3599999000LL << u"59:59.999"_s;
        QTest::newRow("total time of an hour") << totalTime << 3600000000LL << u"01:00:00.000"_s;
        QTest::newRow("total time of a day and more")
            << totalTime << 90061001000LL << u"25:01:01.001"_s;
        // A total of -1 s reads 59:59.000.
        QTest::newRow("total time negative") << totalTime << -1000000LL << u"59:59.000"_s;
        // Zero reads differently by column: empty for the total time and the speed, "0.000" for
        // the best laptime, and "-" for the lap time. From 30 minutes on, the best laptime shows
        // "-".
        QTest::newRow("best laptime 0") << bestLapTime << 0LL << u"0.000"_s;
        QTest::newRow("best laptime under 30 minutes")
            << bestLapTime << 1799999000LL << u"29:59.999"_s;
        QTest::newRow("best laptime of 30 minutes") << bestLapTime << 1800000000LL << u"-"_s;
        QTest::newRow("best laptime negative") << bestLapTime << -5000LL << u"-0.005"_s;
        QTest::newRow("lap time 0") << lapTime << 0LL << u"-"_s;
        QTest::newRow("lap time") << lapTime << 65042000LL << u" 1:05.042"_s;
        QTest::newRow("speed 0") << speed << 0LL << QString();
        // The speed is the value divided by 1000 (see timeAndSpeedTexts): 123456 becomes 123.456,
        // rounded to two decimals as 123.46. 1234.5 gets no thousands separator.
        QTest::newRow("speed, thousandths") << speed << 123456LL << u"123.46"_s;
        QTest::newRow("speed, no thousands separator") << speed << 1234500LL << u"1234.50"_s;
    }
    void timeAndSpeedTexts()
    {
        QFETCH(int, kind);
        QFETCH(qint64, value);
        // One value is written to all four sources, so each kind of column reads its own copy.
        Standings f(1);
        TRCompetitorInfo& competitor = *f.model.FindCompetitor(u"R1"_s);
        f.model.GetRaceLine(1)->SetTotalTime(value);
        f.model.GetPQLine(1)->SetBestLapTime(value);
        competitor.SetLastLapTime(value);
        competitor.SetBestSpeed(value / 1000.0L);

        QTEST(CellString(f.Table(), 1, kind), "text");
    }

    void longTextsAreCut()
    {
        Standings f(1);
        const QString name(150, u'x');
        f.model.FindCompetitor(u"R1"_s)->SetFirstName(name);

        // The 150-character name is cut to 100 characters in both the first name column and the
        // full name column before it.
        QCOMPARE(CellString(f.Table(), 1, FirstNameCol), name.left(100));
        QCOMPARE(CellString(f.Table(), 1, FirstNameCol - 1), name.left(100));
    }

    void rowWithoutKeyShowsOnlyItsIndex()
    {
        ViewFixture<TRViewRaceInfo> f;
        f.view->SetInfo(&f.model);
        // Position 1 was never received; position 3 only has a line.
        ApplyFeed(f.model, {u"$G,2,\"R2\",5,\"00:05:00\""_s});
        f.model.GetRaceLine(3);
        const TOvcTable& table = *f.view->GetTable();

        // The highest line is position 3, so the limit is the header plus 3 rows, even though only
        // position 2 was received.
        QCOMPARE(table.RowLimit(), 4);
        for (const int row : {1, 3}) {
            QCOMPARE(CellString(table, row, PositionCol), QString::number(row));
            QCOMPARE(CellGlyph(table, row, MarkCol), Glyphs::Empty);
            for (int col = 2; col < table.ColCount(); ++col)
                QCOMPARE(CellString(table, row, col), QString());
        }
        QCOMPARE(CellString(table, 2, RegistrationCol), u"R2"_s);
    }

    void cellsAreAskedForWhenPainted()
    {
        Standings f(2);
        f.Show();
        // Record setters publish nothing: only a paint can show the change.
        f.model.FindCompetitor(u"R1"_s)->SetFirstName(u"Zoe"_s);
        QCOMPARE(CellString(f.Table(), 1, FirstNameCol), u"Zoe"_s);

        // A standing whose competitor the model does not know yet: painting
        // its row looks the competitor up, and so adds it.
        TRRaceInfoLine& line = *f.model.GetRaceLine(3);
        line.SetPosition(3);
        line.SetRegistrationNumber(u"NEW"_s);
        const auto known = [&f] {
            for (const auto& competitor : f.model.GetCompetitors())
                if (competitor->GetRegistrationNumber() == u"NEW")
                    return true;
            return false;
        };
        QVERIFY(!known());
        // grab forces a paint of every row, which looks up the unknown competitor.
        QVERIFY(!f.Table().grab().isNull());
        QVERIFY(known());
    }

    // A publication within the rows shown repaints the cells whose data it
    // changed; one that changes the rows shown repaints the whole table.
    void publicationsRepaintWhatTheyChanged()
    {
        Standings f(5);
        f.Show();
        TOvcTable& table = f.Table();
        // The distribution recounts the rows and marks the table for repainting; PaintThrough
        // waits until that has been painted so the logs start empty.
        GetDistributor(ChannelName::MonitorInfo)->Distribute(&f.model);
        // Whatever was waiting to be looked at and painted has been.
        QVERIFY(PaintThrough(*table.viewport(), CellRect(table, 1, PositionCol)));
        PaintLog cells(table.viewport());
        PaintLog header(table.horizontalHeader()->viewport());

        // A new lap count for position 3 changes its laps and diff cells but not its name. No
        // other row and not the header is repainted.
        ApplyFeed(f.model, {u"$G,3,\"R3\",11,\"00:11:00\""_s});

        QTRY_VERIFY_WITH_TIMEOUT(cells.Painted.contains(CellRect(table, 3, LapsCol)), 10000);
        QVERIFY(cells.Painted.contains(CellRect(table, 3, DiffCol)));
        QVERIFY(!cells.Painted.intersects(CellRect(table, 3, FirstNameCol)));
        for (const int row : {1, 2, 4, 5})
            QVERIFY(!cells.Painted.intersects(CellRect(table, row, LapsCol)));
        QCOMPARE(header.Paints, 0);

        // Position 6 adds a row, so the limit becomes 7 and the whole table, header included, is
        // repainted.
        ApplyFeed(f.model, {u"$G,6,\"R6\",9,\"00:11:00\""_s});
        QCOMPARE(table.RowLimit(), 7);
        QTRY_VERIFY_WITH_TIMEOUT(header.Paints > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(cells.Painted.contains(CellRect(table, 1, FirstNameCol)), 10000);
    }

    void columnNumberMismatchIsReported()
    {
        Standings f(1);
        LogRecorder log;
        f.model.FindCompetitor(u"R1"_s)->SetFirstName(u"Ann"_s);
        // The number no longer matches the id; the cell still follows the id, and the mismatch is
        // logged once.
        f.Table().Column(3).ColumnObject()->SetColumnNumber(7);

        // The column's id says what it shows all the same.
        QCOMPARE(CellString(f.Table(), 1, 3), u"Ann"_s);
        QCOMPARE(log.Lines, QStringList{u"columnNumber 3 fout 3 <> 7"_s});
    }

    void keysOutsideEndUserMode_data() { AddEndUserModeRows(); }
    // Outside end-user mode, the three keys together switch paging off, the grid on with effect
    // geBoth, and the row height from 28 to 29. A plain P changes nothing. In end-user mode, every
    // key is ignored.
    void keysOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        ViewFixture<TRViewRaceInfo> f(endUserMode);
        TOvcTable& table = *f.view->GetTable();

        QTest::keyClick(&table, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&table, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(&table, Qt::Key_F11);

        QCOMPARE(f.view->GetEnablePaging(), endUserMode);
        QCOMPARE(f.view->GetShowGrid(), !endUserMode);
        QCOMPARE(table.GridPenSet().NormalGrid.Effect,
                 endUserMode ? TOvcGridEffect::geNone : TOvcGridEffect::geBoth);
        QCOMPARE(table.DefaultRowHeight(), endUserMode ? 28 : 29);
        QTest::keyClick(&table, Qt::Key_P);
        QCOMPARE(f.view->GetEnablePaging(), endUserMode);
    }

    void loadCountsRowsOnlyWhenItSucceeds()
    {
        Standings f(25);
        QCOMPARE(f.Table().RowLimit(), 26);

        // The bad colour makes the load throw after the row limit of 11 has already been stored.
        // The table is not recounted and stays at 26.
        QVERIFY_THROWS_EXCEPTION(Exception, LoadViewer(*f.view, u"<maxRowLimit>11</maxRowLimit>"
                                                                u"<color>no colour</color>"_s));
        QCOMPARE(f.view->GetMaxRowLimit(), 11);
        QCOMPARE(f.Table().RowLimit(), 26);

        // The next load that succeeds, even an empty one, recounts with the stored 11.
        LoadViewer(*f.view, QString());
        QCOMPARE(f.Table().RowLimit(), 11);
    }

    void tableDialogCountsRowsAfterOK()
    {
        Standings f(25);
        // The script fills the dialog opened by TablePropertiesClick. It clears no-limit and asks
        // for 10 rows.
        DialogScript script;
        script.Fill = [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(u"cbNoLimit"_s)->setChecked(false);
            dialog.findChild<TPBSpinEdit*>(u"spEditNumberOfRows"_s)
                ->findChild<QLineEdit*>()
                ->setText(u"10"_s);
        };

        f.view->TablePropertiesClick();

        // The 10 rows asked for are stored as 11, counting the header. 25 rows at ten a page makes
        // three pages and starts the timer.
        QCOMPARE(f.view->GetMaxRowLimit(), 11);
        QCOMPARE(f.Table().RowLimit(), 11);
        QCOMPARE(f.view->GetPageCount(), 3);
        QVERIFY(f.view->GetPagingTimer().GetEnabled());
    }

    void valuesNoDialogGives_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("rowLimit");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("firstIndex");
        const QString most = QString::number(std::numeric_limits<int>::max());
        const QString mostRows = QString::number(TableLimits::MostRows);
        // Out-of-range values are brought into range. A row limit of 1 is saved as 2, one data row
        // a page, giving 25 pages. Zero or a negative limit becomes 0, meaning no limit. The
        // largest int is saved as TableLimits::MostRows, which still fits all 25 rows.
        QTest::newRow("row limit 1: one row a page")
            << u"maxRowLimit"_s << u"1"_s << u"2"_s << 2 << 25 << u"1"_s;
        QTest::newRow("row limit 0: no limit")
            << u"maxRowLimit"_s << u"0"_s << u"0"_s << 26 << 1 << u"1"_s;
        QTest::newRow("negative row limit: no limit")
            << u"maxRowLimit"_s << u"-5"_s << u"0"_s << 26 << 1 << u"1"_s;
        QTest::newRow("largest row limit")
            << u"maxRowLimit"_s << most << mostRows << 26 << 1 << u"1"_s;
        // A page time of 0 or less is saved as 1. The largest int is capped at MostPageTime.
        QTest::newRow("page time 0") << u"pageTime"_s << u"0"_s << u"1"_s << 26 << 1 << u"1"_s;
        QTest::newRow("negative page time")
            << u"pageTime"_s << u"-3"_s << u"1"_s << 26 << 1 << u"1"_s;
        QTest::newRow("largest page time")
            << u"pageTime"_s << most << QString::number(TRViewListInfo::MostPageTime) << 26 << 1
            << u"1"_s;
        // A negative starting row becomes 0. The largest int is kept and shown as the first index.
        QTest::newRow("negative starting row")
            << u"startingRow"_s << u"-7"_s << u"0"_s << 26 << 1 << u"0"_s;
        QTest::newRow("largest starting row")
            << u"startingRow"_s << most << most << 26 << 1 << most;
    }
    void valuesNoDialogGives()
    {
        QFETCH(QString, element);
        QFETCH(QString, value);
        QFETCH(int, rowLimit);
        QFETCH(int, pages);
        Standings f(25, u"<%1>%2</%1>"_s.arg(element, value));
        f.Show();

        QTEST(SavedValue(*f.view, element), "saved");
        QCOMPARE(f.Table().RowLimit(), rowLimit);
        QCOMPARE(f.view->GetPageCount(), pages);
        QTEST(CellString(f.Table(), 1, PositionCol), "firstIndex");
        // Whatever page time was loaded, the interval stays at 1000 ms or more.
        QVERIFY(f.view->GetPagingTimer().GetInterval() >= 1000);
        // Turning a page and painting must still work with every edge value, and the last row must
        // still show a position.
        f.view->NextPage();
        QVERIFY(!f.Table().grab().isNull());
        const int lastRow = f.Table().RowLimit() - 1;
        QVERIFY(!CellString(f.Table(), lastRow, PositionCol).isEmpty());
    }
};

QTEST_MAIN(tst_TRViewListInfo)
#include "tst_TRViewListInfo.moc"
