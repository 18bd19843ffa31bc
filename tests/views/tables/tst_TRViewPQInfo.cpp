/*
 * Tests the practice standings table of TRViewPQInfo: which rows it shows, the gap to the leader's
 * best lap, and the position mark. FixedClock freezes the time, so the mark's time window can be
 * stepped through exactly.
 */
#include "views/tables/TRViewPQInfo.h"

#include "foundation/FixedClock.h"
#include "support/TableChecks.h"
#include "support/ViewFixture.h"
#include "views/Pictures.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Fixture = ViewFixture<TRViewPQInfo>;
constexpr int MarkCol = 1;
constexpr int DiffCol = 9;
constexpr int RegistrationCol = 15;
// A fixed starting time, so clock.Advance steps are exact.
const QDateTime Afternoon(QDate(2024, 5, 18), QTime(14, 30));
} // namespace

class tst_TRViewPQInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsOfThePracticeStandings()
    {
        // $G race lines are ignored. $H lines at positions 1 and 3 give rows A, empty and C.
        QCOMPARE(ColumnAfterFeed<TRViewPQInfo>(
                     {u"$G,1,\"X\",3"_s, u"$H,1,\"A\",3"_s, u"$H,3,\"C\",3"_s}, RegistrationCol),
                 (QStringList{u"A"_s, QString(), u"C"_s}));
    }

    void gaps_data()
    {
        QTest::addColumn<QStringList>("feed");
        QTest::addColumn<QStringList>("gaps");
        // The gap is the best lap minus the leader's: 1:01.5 − 1:00 = 1.500, and 2:05 − 1:00 =
        // 1:05.000 with a minutes field. Zero laps for the leader or for the competitor, or a
        // missing leader, leaves the gap empty.
        QTest::newRow("best lap to the leader's")
            << QStringList{u"$H,1,\"A\",3,\"00:01:00\""_s, u"$H,2,\"B\",4,\"00:01:01.5\""_s,
                           u"$H,3,\"C\",2,\"00:02:05\""_s}
            << QStringList{QString(), u"1.500"_s, u" 1:05.000"_s};
        QTest::newRow("leader without a time")
            << QStringList{u"$H,1,\"A\",0,\"00:00:00\""_s, u"$H,2,\"B\",4,\"00:01:01\""_s}
            << QStringList{QString(), QString()};
        QTest::newRow("competitor without a time")
            << QStringList{u"$H,1,\"A\",3,\"00:01:00\""_s, u"$H,2,\"B\",0,\"00:59:59.999\""_s}
            << QStringList{QString(), QString()};
        QTest::newRow("leader never received")
            << QStringList{u"$H,2,\"B\",4,\"00:01:01\""_s, u"$H,3,\"C\",4,\"00:01:02\""_s}
            << QStringList{QString(), QString(), QString()};
    }
    void gaps()
    {
        QFETCH(QStringList, feed);
        QTEST(ColumnAfterFeed<TRViewPQInfo>(feed, DiffCol), "gaps");
    }

    void markForAQuarterLapAfterThePassing_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("glyph");
        QTest::newRow("moved up") << 5 << 3 << Glyphs::UpArrow;
        QTest::newRow("dropped back") << 3 << 5 << Glyphs::DownArrow;
        QTest::newRow("kept the place") << 3 << 3 << Glyphs::Dot;
        QTest::newRow("no previous place") << 0 << 3 << Glyphs::Dot;
    }
    // With a 60 s last lap, the mark lasts a quarter lap, 15 s, after the passing. It still shows
    // 1 µs before the 15 s and is empty at 15 s.
    void markForAQuarterLapAfterThePassing()
    {
        QFETCH(int, previous);
        QFETCH(int, current);
        FixedClock clock(Afternoon);
        Fixture f;
        f.view->SetInfo(&f.model);
        ApplyFeed(f.model, {u"$H,1,\"A\",3,\"00:01:00\""_s});
        TRCompetitorInfo& competitor = *f.model.FindCompetitor(u"A"_s);
        competitor.SetPreviousPQPosition(previous);
        competitor.SetPQPosition(current);
        competitor.SetLastLapTime(60 * MicroTime::MicrosecondsPerSecond);
        competitor.SetLastPassingTime(clock.Microseconds());
        const TOvcTable& table = *f.view->GetTable();

        QTEST(CellGlyph(table, 1, MarkCol), "glyph");
        clock.Advance(15 * MicroTime::MicrosecondsPerSecond - 1);
        QTEST(CellGlyph(table, 1, MarkCol), "glyph");
        clock.Advance(1);
        QCOMPARE(CellGlyph(table, 1, MarkCol), Glyphs::Empty);
    }

    void passingFromTheFeedShowsTheMark()
    {
        FixedClock clock(Afternoon);
        Fixture f;
        f.view->SetInfo(&f.model);
        // Only B has a $J passing, so only B's move from 2 to 1 gets a mark. A, with no passing,
        // shows none.
        ApplyFeed(f.model, {u"$H,1,\"A\",3,\"00:01:00\""_s, u"$H,2,\"B\",3,\"00:01:02\""_s,
                            u"$J,\"B\",\"00:00:59\",\"00:10:00\""_s, u"$H,1,\"B\",4,\"00:00:59\""_s,
                            u"$H,2,\"A\",3,\"00:01:00\""_s});
        const TOvcTable& table = *f.view->GetTable();

        // Only B passed the line.
        QCOMPARE(ColumnStrings(table, RegistrationCol), (QStringList{u"B"_s, u"A"_s}));
        QCOMPARE(CellGlyph(table, 1, MarkCol), Glyphs::UpArrow);
        QCOMPARE(CellGlyph(table, 2, MarkCol), Glyphs::Empty);
        // B's last lap is 59 s, so its quarter lap is 14.75 s, which has passed by 15 s.
        clock.Advance(15 * MicroTime::MicrosecondsPerSecond);
        QCOMPARE(CellGlyph(table, 1, MarkCol), Glyphs::Empty);
    }
};

QTEST_MAIN(tst_TRViewPQInfo)
#include "tst_TRViewPQInfo.moc"
