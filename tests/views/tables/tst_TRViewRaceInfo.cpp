/*
 * Tests the race standings table of TRViewRaceInfo: which line each row shows, how the diff column
 * states laps down or time behind, and which glyph marks a change of place. Every test feeds race
 * lines into a fixture model and reads the table's cells.
 */
#include "views/tables/TRViewRaceInfo.h"

#include "support/TableChecks.h"
#include "support/ViewFixture.h"
#include "views/Pictures.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Fixture = ViewFixture<TRViewRaceInfo>;
constexpr int MarkCol = 1;
constexpr int DiffCol = 9;
constexpr int RegistrationCol = 15;
} // namespace

class tst_TRViewRaceInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowKeysOfPositionedLines()
    {
        Fixture f;
        f.view->SetInfo(&f.model);
        ApplyFeed(f.model, {u"$G,1,\"A\",3"_s, u"$G,3,\"C\",3"_s});
        // A line that exists without a position shows no one.
        f.model.GetRaceLine(4)->SetRegistrationNumber(u"D"_s);

        QCOMPARE(f.view->GetRowCount(), 4);
        QStringList keys;
        for (const qint64 index : {-1LL, 0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 1LL << 40})
            keys.append(f.view->GetRowKey(index));
        QCOMPARE(keys, (QStringList{QString(), QString(), u"A"_s, QString(), u"C"_s, QString(),
                                    QString(), QString()}));
        QCOMPARE(ColumnStrings(*f.view->GetTable(), RegistrationCol),
                 (QStringList{u"A"_s, QString(), u"C"_s, QString()}));
    }

    void gaps_data()
    {
        QTest::addColumn<QStringList>("feed");
        QTest::addColumn<QStringList>("gaps");
        // B is a lap down on A and shows "-- 1 lap --". C, on B's lap, is timed against the best
        // on that lap: 19:05.250 − 19:00 = +5.250.
        QTest::newRow("a lap down, then time to the best on that lap")
            << QStringList{u"$G,1,\"A\",10,\"00:20:00\""_s, u"$G,2,\"B\",9,\"00:19:00\""_s,
                           u"$G,3,\"C\",9,\"00:19:05.250\""_s}
            << QStringList{QString(), u"-- 1 lap --"_s, u"+5.250"_s};
        // On the leader's lap, C's gap is to the leader: 21:02.5 − 20:00 = + 1:02.500, not the
        // 1:01.5 to B.
        QTest::newRow("same lap as the leader: time to the leader, not to the one ahead")
            << QStringList{u"$G,1,\"A\",10,\"00:20:00\""_s, u"$G,2,\"B\",10,\"00:20:01\""_s,
                           u"$G,3,\"C\",10,\"00:21:02.5\""_s}
            << QStringList{QString(), u"+1.000"_s, u"+ 1:02.500"_s};
        // 12 − 9 = 3 laps down takes the plural.
        QTest::newRow("laps down")
            << QStringList{u"$G,1,\"A\",12,\"00:20:00\""_s, u"$G,2,\"B\",9,\"00:19:00\""_s}
            << QStringList{QString(), u"-- 3 laps --"_s};
        QTest::newRow("no laps") << QStringList{u"$G,1,\"A\",12,\"00:20:00\""_s,
                                                u"$G,2,\"B\",0,\"00:00:00\""_s}
                                 << QStringList{QString(), QString()};
        // Without position 1, B and C show no gap, while D gets +30.000 to C's 19:00 on the same
        // lap.
        QTest::newRow("leader never received")
            << QStringList{u"$G,2,\"B\",9,\"00:19:00\""_s, u"$G,3,\"C\",8,\"00:19:00\""_s,
                           u"$G,4,\"D\",8,\"00:19:30\""_s}
            << QStringList{QString(), QString(), QString(), u"+30.000"_s};
    }
    void gaps()
    {
        QFETCH(QStringList, feed);
        QTEST(ColumnAfterFeed<TRViewRaceInfo>(feed, DiffCol), "gaps");
    }

    void positionChangeMarks_data()
    {
        QTest::addColumn<bool>("inRace");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("glyph");
        QTest::newRow("moved up") << true << 5 << 3 << Glyphs::UpArrow;
        QTest::newRow("dropped back") << true << 3 << 5 << Glyphs::DownArrow;
        QTest::newRow("kept the place") << true << 4 << 4 << Glyphs::Dot;
        QTest::newRow("no previous place") << true << 0 << 4 << Glyphs::Dot;
        QTest::newRow("not in the race") << false << 5 << 3 << Glyphs::Empty;
    }
    // The glyph compares the previous and current race positions. A competitor not in the race
    // shows no glyph whatever the positions.
    void positionChangeMarks()
    {
        QFETCH(bool, inRace);
        QFETCH(int, previous);
        QFETCH(int, current);
        Fixture f;
        f.view->SetInfo(&f.model);
        ApplyFeed(f.model, {u"$G,1,\"A\",3"_s});
        TRCompetitorInfo& competitor = *f.model.FindCompetitor(u"A"_s);
        competitor.SetInRace(inRace);
        competitor.SetPreviousRacePosition(previous);
        competitor.SetRacePosition(current);

        QTEST(CellGlyph(*f.view->GetTable(), 1, MarkCol), "glyph");
    }

    void overtakingFromTheFeed()
    {
        Fixture f;
        f.view->SetInfo(&f.model);
        // B takes position 1 from A in the feed, so B shows an up arrow and A a down arrow.
        ApplyFeed(f.model,
                  {u"$G,1,\"A\",3"_s, u"$G,2,\"B\",3"_s, u"$G,1,\"B\",4"_s, u"$G,2,\"A\",3"_s});
        const TOvcTable& table = *f.view->GetTable();

        QCOMPARE(ColumnStrings(table, RegistrationCol), (QStringList{u"B"_s, u"A"_s}));
        QCOMPARE(CellGlyph(table, 1, MarkCol), Glyphs::UpArrow);
        QCOMPARE(CellGlyph(table, 2, MarkCol), Glyphs::DownArrow);
    }
};

QTEST_MAIN(tst_TRViewRaceInfo)
#include "tst_TRViewRaceInfo.moc"
