/*
 * Checks the feed command handlers that ApplyCommand dispatches to. Each test applies feed lines
 * to a fresh TRVelmoraInfo, then compares the model and the publications recorded on five
 * channels. init registers a ChannelRecorder for each channel, all writing to one log, installs a
 * layout-prefix handler that collects requests, and starts a fixed clock. cleanup undoes each
 * step, so no receiver or handler outlives its test. The rows cover parameters of the wrong kind,
 * which the handlers skip rather than convert, times that mean "no time", the limits on line
 * positions, competitors and classes, and the best-lap and speed arithmetic.
 */
#include "racedata/CommandHandlers.h"

#include "foundation/FixedClock.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "racedata/TRVelmoraCommand.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/ChannelRecorder.h"
#include "support/FeedLines.h"

#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The fixed clock reads this moment. Now is the same moment in microseconds, and DayStart is
// midnight of that day, so a time of day from the feed lands at DayStart plus its offset.
const QDateTime Afternoon(QDate(2024, 5, 18), QTime(14, 30));
const TMicroTime Now = EncodeMicroseconds(2024, 5, 18, 14, 30, 0, 0);
const TMicroTime DayStart = EncodeMicroseconds(2024, 5, 18, 0, 0, 0, 0);

// The competitor of that registration number without adding one.
const TRCompetitorInfo* Competitor(const TRVelmoraInfo& model, QStringView registration)
{
    // The comparison is exact, so "r1" and "R1" are different competitors, as the case-keeping
    // competitor row needs.
    for (const auto& competitor : model.GetCompetitors()) {
        if (competitor->GetRegistrationNumber() == registration)
            return competitor.get();
    }
    return nullptr;
}

// Gives an empty string when no one holds the best lap, matching the rows that expect no holder.
QString HolderOf(const TRVelmoraInfo& model)
{
    const TRCompetitorInfo* holder = model.GetBestLapCompetitor();
    return holder ? holder->GetRegistrationNumber() : QString();
}
} // namespace

class tst_CommandHandlers : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<TRVelmoraInfo> model;
    QStringList log;
    QStringList layoutRequests;
    std::vector<std::shared_ptr<ChannelRecorder>> channels;

    // Looks up a recorder by channel name so a test can attach a Look to it. If the name is not
    // registered, qFatal ends the test run, so no reference is ever returned for it.
    ChannelRecorder& Channel(QStringView name)
    {
        for (const auto& channel : channels) {
            if (channel->channel == name)
                return *channel;
        }
        qFatal("no such channel");
    }

private Q_SLOTS:
    void init()
    {
        // Where no record set the current time, the model reads Now from this clock, as in the
        // "laps to go alone" row.
        clock = std::make_unique<FixedClock>(Afternoon);
        model = std::make_unique<TRVelmoraInfo>();
        for (QStringView name :
             {ChannelName::ClearAll, ChannelName::MonitorInfo, ChannelName::PQInfo,
              ChannelName::RaceInfo, ChannelName::AtTheLineInfo}) {
            channels.push_back(std::make_shared<ChannelRecorder>(name.toString(), &log));
            // The recorders get no describer, so the log holds bare channel names.
            RegisterReceiver(name, channels.back());
        }
        SetLayoutPrefixHandler([this](const QString& Prefix) { layoutRequests << Prefix; });
        // Clears the log after setup, so each test counts only its own publications.
        log.clear();
        layoutRequests.clear();
    }

    void cleanup()
    {
        SetLayoutPrefixHandler({});
        // Receivers are unregistered and released before the model and the clock are destroyed.
        for (const auto& channel : channels)
            UnregisterReceiver(channel->channel, channel);
        channels.clear();
        model.reset();
        clock.reset();
    }

    void ignoredCommandsChangeNothing()
    {
        // An unknown letter, a lower-case command, a line without $, $F without parameters and a
        // COMP with a digit after it must all be ignored.
        ApplyFeed(*model, {u"$X,1"_s, u"$f,12"_s, u"F,12"_s, u"$F"_s, u"$COMP1,\"a\""_s});
        const TRVelmoraCommand race(u"$F,12,\"00:10:00\"\r\n");
        // A null command or a null model must do nothing, in the dispatcher and in every handler.
        ApplyCommand(nullptr, model.get());
        ApplyCommand(&race, nullptr);
        for (const auto handler : {ApplyRaceStatus, ApplyCompetitor, ApplyCompetitorExtended,
                                   ApplyRunInfo, ApplyClassInfo, ApplySetting, ApplyRacePosition,
                                   ApplyPQPosition, ApplyInitialize, ApplyPassing}) {
            handler(nullptr, model.get());
            handler(&race, nullptr);
        }
        QVERIFY(log.isEmpty());
        QCOMPARE(model->GetLapsToGo(), 0);
        QCOMPARE(model->GetTimeToGo(), 0);
        QVERIFY(model->GetCompetitors().empty());
    }

    void raceStatus_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("lapsToGo");
        QTest::addColumn<TMicroTime>("timeToGo");
        QTest::addColumn<TMicroTime>("currentTime");
        QTest::addColumn<TMicroTime>("raceTime");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("publications");
        // The laps-to-go field alone changes the model but publishes nothing.
        QTest::newRow("laps to go alone publishes nothing")
            << u"$F,12"_s << 12 << TMicroTime(0) << Now << TMicroTime(0) << QString() << 0;
        // Times are in microseconds: 00:10:00 is 600 s = 600000000, 14:05:33.12 is 50733.12 s
        // after DayStart, and 00:20:00 is 1200000000. Laps to go publishes nothing, so four
        // MonitorInfo entries come from the other four fields.
        QTest::newRow("all five") << u"$F,3,\"00:10:00\",\"14:05:33.12\",\"00:20:00\",\"Green\""_s
                                  << 3 << TMicroTime(600000000) << DayStart + 50733120000
                                  << TMicroTime(1200000000) << u"Green"_s << 4;
        QTest::newRow("string laps skipped")
            << u"$F,\"12\",\"00:10:00\",\"14:05:33.12\",\"00:20:00\",\"Green\""_s << 0
            << TMicroTime(600000000) << DayStart + 50733120000 << TMicroTime(1200000000)
            << u"Green"_s << 4;
        // 59:59:59 as time to go gives 0, and 00:00:00 as the time of day lands exactly on
        // DayStart instead of leaving Now.
        QTest::newRow("midnight is the day start")
            << u"$F,3,\"59:59:59\",\"00:00:00\""_s << 3 << TMicroTime(0) << DayStart
            << TMicroTime(0) << QString() << 1;
        // Numbers where quoted times belong are skipped: only laps to go is taken, and nothing is
        // published.
        QTest::newRow("integer times skipped")
            << u"$F,1,5,6,7,8"_s << 1 << TMicroTime(0) << Now << TMicroTime(0) << QString() << 0;
        // Blanks, a tab and a control character around the flag are stripped. The integer time
        // fields are skipped, so the flag is the only publication.
        QTest::newRow("flag trimmed of blanks and controls")
            << u"$F,0,1,2,3,\" \t Yellow \x01 \""_s << 0 << TMicroTime(0) << Now << TMicroTime(0)
            << u"Yellow"_s << 1;
    }
    void raceStatus()
    {
        QFETCH(QString, line);
        QFETCH(int, lapsToGo);
        QFETCH(TMicroTime, timeToGo);
        QFETCH(TMicroTime, currentTime);
        QFETCH(TMicroTime, raceTime);
        QFETCH(QString, flag);
        QFETCH(int, publications);
        ApplyFeed(*model, {line});
        QCOMPARE(model->GetLapsToGo(), lapsToGo);
        QCOMPARE(model->GetTimeToGo(), timeToGo);
        QCOMPARE(model->GetCurrentTime(), currentTime);
        QCOMPARE(model->GetRaceTime(), raceTime);
        QCOMPARE(model->GetFlagStatus(), flag);
        // Expects exactly publications MonitorInfo entries and nothing on any other channel.
        QCOMPARE(log, QStringList(publications, u"MonitorInfo"_s));
    }

    void competitor_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        // number, transponder, first name, last name, nationality, additional data
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("classNumber");
        // In $A the fourth parameter is the transponder and the last is the class. In $COMP the
        // fourth is the class and the last is the additional data.
        QTest::newRow("A") << QStringList{u"$A,\"R1\",\"17\",4711,\"Ann\",\"Berg\",\"SWE\",3"_s}
                           << 1
                           << QStringList{u"17"_s, u"4711"_s, u"Ann"_s, u"Berg"_s, u"SWE"_s, {}}
                           << 3;
        QTest::newRow("COMP")
            << QStringList{u"$COMP,\"R1\",\"17\",3,\"Ann\",\"Berg\",\"SWE\",\"Team X\""_s} << 1
            << QStringList{u"17"_s, {}, u"Ann"_s, u"Berg"_s, u"SWE"_s, u"Team X"_s} << 3;
        // Each parameter of the wrong kind, a number for a text or a text for a number, is left
        // unset rather than converted.
        QTest::newRow("parameters of the other kind skipped")
            << QStringList{u"$A,\"R1\",17,\"4711\",\"Ann\",5,\"SWE\",\"3\""_s} << 1
            << QStringList{{}, {}, u"Ann"_s, {}, u"SWE"_s, {}} << 0;
        // A second, shorter record for the same registration changes only the number it carries;
        // the other fields keep their values.
        QTest::newRow("later record keeps absent fields")
            << QStringList{u"$A,\"R1\",\"17\",4711,\"Ann\",\"Berg\",\"SWE\",3"_s,
                           u"$COMP,\"R1\",\"18\""_s}
            << 1 << QStringList{u"18"_s, u"4711"_s, u"Ann"_s, u"Berg"_s, u"SWE"_s, {}} << 3;
        // The feed value $FF is stored as the decimal text 255.
        QTest::newRow("transponder as decimal")
            << QStringList{u"$A,\"R1\",\"1\",$FF"_s} << 1
            << QStringList{u"1"_s, u"255"_s, {}, {}, {}, {}} << 0;
        // Registration case matters, so two competitors are made, each with all six texts empty.
        QTest::newRow("registration numbers keep their case")
            << QStringList{u"$A,\"r1\""_s, u"$A,\"R1\""_s} << 2 << QStringList(6) << 0;
        // An empty or non-string registration makes no competitor, not even for $COMP.
        QTest::newRow("empty registration")
            << QStringList{u"$A,\"\",\"17\""_s, u"$COMP,\"\""_s} << 0 << QStringList() << 0;
        QTest::newRow("registration not a string")
            << QStringList{u"$A,5,\"17\""_s, u"$COMP,"_s} << 0 << QStringList() << 0;
    }
    void competitor()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        QFETCH(QStringList, texts);
        QFETCH(int, classNumber);
        ApplyFeed(*model, lines);
        QCOMPARE(model->GetCompetitors().size(), std::size_t(count));
        // Competitor records publish nothing on any channel.
        QVERIFY(log.isEmpty());
        if (count == 0)
            return;
        const TRCompetitorInfo* c = Competitor(*model, u"R1");
        QVERIFY(c);
        QCOMPARE((QStringList{c->GetNumber(), c->GetTransponderNumber(), c->GetFirstName(),
                              c->GetLastName(), c->GetNationality(), c->GetAdditionalData()}),
                 texts);
        QCOMPARE(c->GetClassNumber(), classNumber);
    }

    void runInfo_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("runNumber");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("requests");
        // Each row feeds $B,3 with the description and expects exactly one layout request. The
        // prefix is the trimmed text in the final brackets, or empty where there is none.
        const auto row = [](const char* name, const QString& description, const QString& prefix) {
            QTest::newRow(name) << QStringList{u"$B,3,\""_s + description + u'"'} << 3
                                << description << QStringList{prefix};
        };
        row("mode suffix", u"Heat 2 [R]"_s, u"R"_s);
        row("blanks inside the brackets", u"Final [ Q ]"_s, u"Q"_s);
        // The closing bracket must end the trimmed description; text after it gives an empty
        // prefix.
        row("text behind the brackets", u"Final [A] x"_s, QString());
        row("no brackets", u"Run 1"_s, QString());
        row("blanks and controls around", u" Heat [P]\t "_s, u"P"_s);
        row("last opening bracket", u"a [x] [y]"_s, u"y"_s);
        row("no opening bracket", u"a]"_s, QString());
        row("empty brackets", u"[]"_s, QString());
        // A description that is entirely bracketed gives its inner text, blank included, as the
        // prefix.
        row("whole description bracketed", u"[Long name]"_s, u"Long name"_s);
        row("blanks only", u"   "_s, QString());
        // $B without a description clears the stored one and makes no second request.
        QTest::newRow("no description clears it") << QStringList{u"$B,4,\"Heat [R]\""_s, u"$B,5"_s}
                                                  << 5 << QString() << QStringList{u"R"_s};
        // A quoted run number is skipped, leaving 4. The description still applies and requests an
        // empty prefix.
        QTest::newRow("run number of the other kind skipped")
            << QStringList{u"$B,4"_s, u"$B,\"7\",\"Heat\""_s} << 4 << u"Heat"_s
            << QStringList{QString()};
        // A number where the description belongs is not taken and makes no request at all.
        QTest::newRow("description of the other kind")
            << QStringList{u"$B,2,5"_s} << 2 << QString() << QStringList();
    }
    void runInfo()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, runNumber);
        QFETCH(QString, description);
        QFETCH(QStringList, requests);
        ApplyFeed(*model, lines);
        QCOMPARE(model->GetRun()->GetRunNumber(), runNumber);
        QCOMPARE(model->GetRun()->GetDescription(), description);
        QCOMPARE(layoutRequests, requests);
        QVERIFY(log.isEmpty());
    }

    void layoutPrefixHandlerReplaced()
    {
        // SetLayoutPrefixHandler returns the handler it replaces. With none installed, the
        // description is still stored.
        const LayoutPrefixHandler previous = SetLayoutPrefixHandler({});
        QVERIFY(previous);
        ApplyFeed(*model, {u"$B,1,\"Heat [R]\""_s});
        QVERIFY(layoutRequests.isEmpty());
        QCOMPARE(model->GetRun()->GetDescription(), u"Heat [R]"_s);
        // Putting the old handler back returns the empty one that was in place.
        QVERIFY(!SetLayoutPrefixHandler(previous));
    }

    void classInfo_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("classes"); // "number:description" in creation order
        QTest::newRow("class") << QStringList{u"$C,3,\"Open\""_s} << QStringList{u"3:Open"_s};
        // Class 0 is valid, and it can have an empty description.
        QTest::newRow("class 0 without description")
            << QStringList{u"$C,0"_s} << QStringList{u"0:"_s};
        QTest::newRow("absent description clears it")
            << QStringList{u"$C,3,\"Open\""_s, u"$C,3"_s} << QStringList{u"3:"_s};
        // A repeated number updates its class in place. The list stays in the order the classes
        // were first created.
        QTest::newRow("creation order")
            << QStringList{u"$C,5,\"B\""_s, u"$C,2,\"A\""_s, u"$C,5,\"C\""_s}
            << QStringList{u"5:C"_s, u"2:A"_s};
        // Negative or quoted class numbers make no class.
        QTest::newRow("negative number") << QStringList{u"$C,-1,\"x\""_s} << QStringList();
        QTest::newRow("number not an integer") << QStringList{u"$C,\"3\",\"x\""_s} << QStringList();
    }
    void classInfo()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, classes);
        ApplyFeed(*model, lines);
        QStringList found;
        for (const auto& c : model->GetClasses())
            found << QString::number(c->GetClassNumber()) + u':' + c->GetDescription();
        QCOMPARE(found, classes);
    }

    void setting_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("length");
        // Item names ignore case, so TRACKNAME, TrackName and trackname all name the track.
        QTest::newRow("name") << QStringList{u"$E,\"TRACKNAME\",\"Ring\""_s} << u"Ring"_s << 0.0;
        QTest::newRow("name without value")
            << QStringList{u"$E,\"TrackName\",\"Ring\""_s, u"$E,\"trackname\""_s} << QString()
            << 0.0;
        // Item names must match as a whole: TRACKNAMES is another item and sets nothing.
        QTest::newRow("other item")
            << QStringList{u"$E,\"TRACKNAMES\",\"Ring\""_s} << QString() << 0.0;
        QTest::newRow("empty item") << QStringList{u"$E,\"\",\"Ring\""_s} << QString() << 0.0;
        QTest::newRow("item not a string") << QStringList{u"$E,5,\"Ring\""_s} << QString() << 0.0;
        // Each row first sets a length of 7, then a second text. Plain decimals with an optional
        // sign, exponent or surrounding blanks are taken. A comma, hex, inf, nan, overflow,
        // trailing units or an inner blank give 0, not the earlier 7.
        const QList<std::pair<QString, double>> numbers = {
            {u"1.5"_s, 1.5},    {u" 2.25 "_s, 2.25}, {u"+3"_s, 3.0},    {u"-2"_s, -2.0},
            {u"1e3"_s, 1000.0}, {u".5"_s, 0.5},      {u"1,5"_s, 0.0},   {u"abc"_s, 0.0},
            {QString(), 0.0},   {u"inf"_s, 0.0},     {u"nan"_s, 0.0},   {u"1e99999"_s, 0.0},
            {u"0x10"_s, 0.0},   {u"+-1"_s, 0.0},     {u"1.5km"_s, 0.0}, {u"1 5"_s, 0.0}};
        for (const auto& [text, length] : numbers) {
            QTest::addRow("length \"%s\"", qPrintable(text))
                << QStringList{u"$E,\"TRACKLENGTH\",\"7\""_s,
                               u"$E,\"tracklength\",\""_s + text + u'"'}
                << QString() << length;
        }
        QTest::newRow("length without value")
            << QStringList{u"$E,\"TRACKLENGTH\",\"7\""_s, u"$E,\"TRACKLENGTH\""_s} << QString()
            << 0.0;
    }
    void setting()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QFETCH(double, length);
        ApplyFeed(*model, lines);
        QCOMPARE(model->GetTrack()->GetName(), name);
        // GetLength returns long double, so the double column is widened before the comparison.
        QCOMPARE(model->GetTrack()->GetLength(), static_cast<long double>(length));
        QVERIFY(log.isEmpty());
    }

    void racePosition()
    {
        ApplyFeed(*model, {u"$G,3,\"12\",5,\"00:08:12.345\""_s});
        QCOMPARE(model->GetRaceCount(), 3);
        // Lines are indexed by position, so position 3 is element 3.
        const TRRaceInfoLine* three = model->GetRaceLines()[3].get();
        QCOMPARE(three->GetPosition(), 3);
        QCOMPARE(three->GetRegistrationNumber(), u"12"_s);
        QCOMPARE(three->GetLaps(), 5);
        // 00:08:12.345 is 492.345 s = 492345000 µs.
        QCOMPARE(three->GetTotalTime(), TMicroTime(492345000));
        // This single record is logged as one MonitorInfo entry and then four RaceInfo entries.
        QCOMPARE(log, (QStringList{u"MonitorInfo"_s} + QStringList(4, u"RaceInfo"_s)));
        const TRCompetitorInfo* c = Competitor(*model, u"12");
        QVERIFY(c);
        QCOMPARE(c->GetRacePosition(), 3);
        QCOMPARE(c->GetPreviousRacePosition(), 0);
        QVERIFY(c->GetInRace());
        QCOMPARE(c->GetRaceLaps(), 5);

        ApplyFeed(*model, {u"$G,2,\"12\",6"_s, u"$G,2,,7"_s});
        const TRRaceInfoLine* two = model->GetRaceLines()[2].get();
        QCOMPARE(two->GetRegistrationNumber(), u"12"_s); // kept from the earlier record
        QCOMPARE(two->GetTotalTime(), TMicroTime(0));
        QCOMPARE(c->GetPreviousRacePosition(), 2);
        QCOMPARE(c->GetRacePosition(), 2);
        QCOMPARE(c->GetRaceLaps(), 7);
        QCOMPARE(model->GetRaceCount(), 3);
    }

    void positionOneClearsInRaceFirst()
    {
        ApplyFeed(*model, {u"$G,2,\"a\",1"_s, u"$G,3,\"b\",1"_s});
        QStringList inRaceWhenFilled;
        // The Look runs during each RaceInfo publication and notes which competitors are still in
        // the race at that moment.
        Channel(ChannelName::RaceInfo).Look = [&](TRInfoObject*) {
            for (const auto& competitor : model->GetCompetitors()) {
                if (competitor->GetInRace())
                    inRaceWhenFilled << competitor->GetRegistrationNumber();
            }
        };
        ApplyFeed(*model, {u"$G,1,\"c\",1"_s});
        QVERIFY(!log.isEmpty());
        // Position 1 clears every in-race flag before publishing, so the Look saw none set, and
        // only c ends up in the race.
        QVERIFY(inRaceWhenFilled.isEmpty());
        QVERIFY(!Competitor(*model, u"a")->GetInRace());
        QVERIFY(!Competitor(*model, u"b")->GetInRace());
        QVERIFY(Competitor(*model, u"c")->GetInRace());
        // Later positions add to the in-race set without clearing it.
        ApplyFeed(*model, {u"$G,2,\"a\",1"_s});
        QVERIFY(Competitor(*model, u"a")->GetInRace());
        QVERIFY(Competitor(*model, u"c")->GetInRace());
    }

    void farPositionsGrowTheLines()
    {
        // Position 100 needs index 100 and leaves 200 race lines; position 250 leaves 300 PQ
        // lines.
        ApplyFeed(*model, {u"$G,100,\"x\""_s, u"$H,250,\"y\""_s});
        QCOMPARE(model->GetRaceLines().size(), std::size_t(200));
        QCOMPARE(model->GetPQLines().size(), std::size_t(300));
        // MaxLinePosition itself is accepted for both kinds of line.
        const int highest = RaceModel::MaxLinePosition;
        ApplyFeed(*model, {u"$G,%1,\"x\""_s.arg(highest), u"$H,%1,\"y\""_s.arg(highest)});
        QCOMPARE(model->GetRaceCount(), highest);
        QCOMPARE(model->GetPQCount(), highest);
        QCOMPARE(model->GetRaceLines()[std::size_t(highest)]->GetPosition(), highest);
    }

    void positionsOutsideTheLinesDropTheRecord_data()
    {
        QTest::addColumn<QString>("line");
        // Zero, negatives, one past MaxLinePosition, the int extremes and a quoted number are all
        // rejected.
        const QStringList positions = {u"0"_s,
                                       u"-2"_s,
                                       QString::number(RaceModel::MaxLinePosition + 1),
                                       QString::number(std::numeric_limits<int>::max()),
                                       QString::number(std::numeric_limits<int>::min()),
                                       u"\"3\""_s};
        for (const QString& key : {u"G"_s, u"H"_s}) {
            for (const QString& position : positions) {
                QTest::addRow("%s %s", qPrintable(key), qPrintable(position))
                    << u"$%1,%2,\"12\",5,\"00:01:00\""_s.arg(key, position);
            }
            // A record with an empty parameter list is dropped as well.
            QTest::addRow("%s without parameters", qPrintable(key)) << u"$%1,"_s.arg(key);
        }
    }
    void positionsOutsideTheLinesDropTheRecord()
    {
        QFETCH(QString, line);
        // The setup gives one competitor in the race and 100 race lines. The checks below confirm
        // these are untouched and nothing was published.
        ApplyFeed(*model, {u"$G,2,\"a\",1"_s});
        log.clear();
        ApplyFeed(*model, {line});
        QVERIFY(log.isEmpty());
        QCOMPARE(model->GetCompetitors().size(), std::size_t(1));
        QVERIFY(model->GetCompetitors().front()->GetInRace());
        QCOMPARE(model->GetRaceLines().size(), std::size_t(100));
        QVERIFY(model->GetPQLines().empty());
    }

    void pqPosition()
    {
        // The track length is set first, so the competitor's best speed can be derived from the
        // lap time.
        ApplyFeed(*model, {u"$E,\"TRACKLENGTH\",\"2.5\""_s, u"$H,2,\"7\",4,\"00:01:30\""_s});
        QCOMPARE(model->GetPQCount(), 2);
        const TRPQInfoLine* two = model->GetPQLines()[2].get();
        QCOMPARE(two->GetPosition(), 2);
        QCOMPARE(two->GetRegistrationNumber(), u"7"_s);
        QCOMPARE(two->GetBestLap(), 4);
        QCOMPARE(two->GetBestLapTime(), TMicroTime(90000000));
        const TRCompetitorInfo* c = Competitor(*model, u"7");
        QVERIFY(c);
        QCOMPARE(c->GetPQPosition(), 2);
        QCOMPARE(c->GetPreviousPQPosition(), 0);
        QCOMPARE(c->GetBestLapNumber(), 4);
        QCOMPARE(c->GetBestLapTime(), TMicroTime(90000000));
        QCOMPARE(c->GetBestSpeed(), 100.0L);

        // Without a time the competitor takes the time of its new line, here none.
        ApplyFeed(*model, {u"$H,1,\"7\",5"_s});
        QCOMPARE(c->GetPreviousPQPosition(), 2);
        QCOMPARE(c->GetPQPosition(), 1);
        QCOMPARE(c->GetBestLapNumber(), 5);
        QCOMPARE(c->GetBestLapTime(), TMicroTime(0));
        QCOMPARE(c->GetBestSpeed(), 0.0L);
        // The model's best lap stays at 90 s; a later record without a time does not lower it.
        QCOMPARE(model->GetBestLapTime(), TMicroTime(90000000));

        // On the same line a record without a time keeps the line's time.
        ApplyFeed(*model, {u"$H,2,\"7\",6"_s});
        QCOMPARE(c->GetBestLapTime(), TMicroTime(90000000));
        QCOMPARE(c->GetBestSpeed(), 100.0L);
    }

    void bestLap_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<TMicroTime>("bestLapTime");
        QTest::addColumn<int>("bestLapNumber");
        QTest::addColumn<QString>("holder");
        // 00:01:35.900 is 95.9 s = 95900000 µs.
        const QString first = u"$H,1,\"7\",4,\"00:01:35.900\""_s;
        QTest::newRow("first") << QStringList{first} << TMicroTime(95900000) << 4 << u"7"_s;
        // 00:01:35 beats 95.9 s, so the time, lap number 6 and holder 8 all change.
        QTest::newRow("faster replaces") << QStringList{first, u"$H,1,\"8\",6,\"00:01:35\""_s}
                                         << TMicroTime(95000000) << 6 << u"8"_s;
        QTest::newRow("equal keeps the first holder")
            << QStringList{first, u"$H,2,\"8\",6,\"00:01:35.9\""_s} << TMicroTime(95900000) << 4
            << u"7"_s;
        QTest::newRow("slower keeps") << QStringList{first, u"$H,2,\"8\",6,\"00:01:40\""_s}
                                      << TMicroTime(95900000) << 4 << u"7"_s;
        QTest::newRow("best lap 0 never counts")
            << QStringList{u"$H,1,\"7\",0,\"00:01:30\""_s} << TMicroTime(0) << 0 << QString();
        QTest::newRow("best lap absent never counts")
            << QStringList{u"$H,1,\"7\",\"4\",\"00:01:30\""_s} << TMicroTime(0) << 0 << QString();
        // A time of 3599.999 s counts as no time, so nothing is set.
        QTest::newRow("no-time value")
            << QStringList{u"$H,1,\"7\",4,\"0:0:3599.999\""_s} << TMicroTime(0) << 0 << QString();
        // Two-part times count their first part as hours: 212400000000 µs is exactly 59 × 3600 s.
        QTest::newRow("59:59.999 is hours") << QStringList{u"$H,1,\"7\",4,\"59:59.999\""_s}
                                            << TMicroTime(212400000000) << 4 << u"7"_s;
        QTest::newRow("reset forgets the best lap")
            << QStringList{first, u"$I,"_s, u"$H,1,\"8\",6,\"00:01:40\""_s} << TMicroTime(100000000)
            << 6 << u"8"_s;
    }
    void bestLap()
    {
        QFETCH(QStringList, lines);
        QFETCH(TMicroTime, bestLapTime);
        QFETCH(int, bestLapNumber);
        QFETCH(QString, holder);
        ApplyFeed(*model, lines);
        QCOMPARE(model->GetBestLapTime(), bestLapTime);
        QCOMPARE(model->GetBestLapNumber(), bestLapNumber);
        QCOMPARE(HolderOf(*model), holder);
    }

    void noTimeLeavesTheLineAtZero()
    {
        // A no-time record on the same line sets the line and the competitor to 0, but keeps the
        // model's best of 90 s.
        ApplyFeed(*model, {u"$H,1,\"7\",4,\"00:01:30\""_s, u"$H,1,\"7\",4,\"0:0:3599.999\""_s});
        QCOMPARE(model->GetPQLines()[1]->GetBestLapTime(), TMicroTime(0));
        QCOMPARE(Competitor(*model, u"7")->GetBestLapTime(), TMicroTime(0));
        QCOMPARE(model->GetBestLapTime(), TMicroTime(90000000));
    }

    void bestSpeed_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("lapTime");
        QTest::addColumn<double>("speed");
        // The speed is length per lap time scaled to an hour: 2.5 / 90 s × 3600 = 100, and 3 /
        // 10.8 s × 3600 = 1000.
        QTest::newRow("per hour") << u"2.5"_s << u"00:01:30"_s << 100.0;
        QTest::newRow("whole milliseconds") << u"3"_s << u"00:00:10.8"_s << 1000.0;
        QTest::newRow("no length") << u"0"_s << u"00:01:30"_s << 0.0;
        QTest::newRow("negative length") << u"-1"_s << u"00:01:30"_s << 0.0;
        QTest::newRow("length not a number") << u"nan"_s << u"00:01:30"_s << 0.0;
        QTest::newRow("no time") << u"2.5"_s << u"59:59:59"_s << 0.0;
        QTest::newRow("negative time") << u"2.5"_s << u"-1:00:00"_s << 0.0;
        QTest::newRow("speed beyond the range") << u"1e4932"_s << u"00:01:30"_s << 0.0;
    }
    void bestSpeed()
    {
        QFETCH(QString, length);
        QFETCH(QString, lapTime);
        QFETCH(double, speed);
        ApplyFeed(*model, {u"$E,\"TRACKLENGTH\",\""_s + length + u'"',
                           u"$H,1,\"7\",4,\""_s + lapTime + u'"'});
        const long double result = Competitor(*model, u"7")->GetBestSpeed();
        // The finiteness check keeps an infinite or NaN speed from passing unnoticed.
        QVERIFY(std::isfinite(result));
        QCOMPARE(result, static_cast<long double>(speed));
    }

    void initialize_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<TMicroTime>("currentTime");
        // 12:34:56.789 adds 789000 µs past the whole second.
        QTest::newRow("time and date") << u"$I,\"12:34:56.789\",\"5 jan 2024\""_s
                                       << EncodeMicroseconds(2024, 1, 5, 12, 34, 56, 789000);
        QTest::newRow("texts absent") << u"$I,"_s << DayStart;
        QTest::newRow("texts of the other kind") << u"$I,5,6"_s << DayStart;
        // An impossible date falls back to the race day, so 08:00 lands 8 hours after DayStart.
        QTest::newRow("bad date is today")
            << u"$I,\"08:00\",\"31 feb 2024\""_s << DayStart + 8 * MicroTime::MicrosecondsPerHour;
    }
    void initialize()
    {
        QFETCH(QString, line);
        QFETCH(TMicroTime, currentTime);
        ApplyFeed(*model, {u"$A,\"R1\""_s, u"$G,1,\"R1\""_s});
        log.clear();
        ApplyFeed(*model, {line});
        // The reset's first publication is on ClearAll.
        QCOMPARE(log.value(0), u"ClearAll"_s);
        QVERIFY(model->GetCompetitors().empty());
        QVERIFY(model->GetRaceLines().empty());
        QCOMPARE(model->GetCurrentTime(), currentTime);
        // DayStart stays the clock's local day, even when the record carried another date.
        QCOMPARE(model->GetDayStart(), DayStart);
        // The next time of day counts from the local race day again.
        ApplyFeed(*model, {u"$F,,,\"00:00:10\""_s});
        QCOMPARE(model->GetCurrentTime(), DayStart + 10 * MicroTime::MicrosecondsPerSecond);
    }

    void passing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("competitors");
        QTest::addColumn<bool>("passed");
        const QString total = u"\"00:08:12.345\""_s;
        // 00:01:36.12 is 96.12 s = 96120000 µs, and the passing time is the clock's Now.
        QTest::newRow("passing") << u"$J,\"12\",\"00:01:36.12\","_s + total << 1 << true;
        // A zero, no-time or negative lap, or a no-time total, still creates the competitor but
        // records no passing and publishes nothing.
        QTest::newRow("zero lap") << u"$J,\"12\",\"00:00:00\","_s + total << 1 << false;
        QTest::newRow("no-time lap") << u"$J,\"12\",\"00:59:59.999\","_s + total << 1 << false;
        QTest::newRow("negative lap") << u"$J,\"12\",\"-1:00:00\","_s + total << 1 << false;
        QTest::newRow("no-time total") << u"$J,\"12\",\"00:01:36\",\"59:59:59\""_s << 1 << false;
        QTest::newRow("lap absent") << u"$J,\"12\""_s << 1 << false;
        QTest::newRow("lap not a string") << u"$J,\"12\",96,"_s + total << 1 << false;
        // Without a usable registration, not even a competitor is made.
        QTest::newRow("empty registration") << u"$J,\"\",\"00:01:36\","_s + total << 0 << false;
        QTest::newRow("registration not a string")
            << u"$J,12,\"00:01:36\","_s + total << 0 << false;
    }
    void passing()
    {
        QFETCH(QString, line);
        QFETCH(int, competitors);
        QFETCH(bool, passed);
        ApplyFeed(*model, {line});
        QCOMPARE(model->GetCompetitors().size(), std::size_t(competitors));
        // Only a valid passing publishes, and only on AtTheLineInfo.
        QCOMPARE(log, passed ? QStringList{u"AtTheLineInfo"_s} : QStringList());
        if (!competitors)
            return;
        const TRCompetitorInfo* c = Competitor(*model, u"12");
        QCOMPARE(c->GetLastLapTime(), passed ? TMicroTime(96120000) : 0);
        QCOMPARE(c->GetLastTotalTime(), passed ? TMicroTime(492345000) : 0);
        QCOMPARE(c->GetLastPassingTime(), passed ? Now : 0);
        QCOMPARE(model->GetLap().GetRegistrationNumber(), passed ? u"12"_s : QString());
        QCOMPARE(model->GetLap().GetLapTime(), passed ? TMicroTime(96120000) : 0);
        QCOMPARE(model->GetLap().GetTotalTime(), passed ? TMicroTime(492345000) : 0);
    }

    void fullModelDropsNewKeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("A") << u"$A,\"new\",\"1\""_s;
        QTest::newRow("COMP") << u"$COMP,\"new\",\"1\""_s;
        QTest::newRow("G") << u"$G,1,\"new\",3"_s;
        QTest::newRow("H") << u"$H,1,\"new\",3,\"00:01:00\""_s;
        QTest::newRow("J") << u"$J,\"new\",\"00:01:00\",\"00:02:00\""_s;
        QTest::newRow("C") << u"$C,99999,\"new\""_s;
    }
    void fullModelDropsNewKeys()
    {
        QFETCH(QString, line);
        // FindCompetitor and FindClass add what is missing, so these loops fill the model to its
        // limits.
        for (int i = 0; i < RaceModel::MaxCompetitors; ++i)
            QVERIFY(model->FindCompetitor(QString::number(i)));
        for (int i = 0; i < RaceModel::MaxClasses; ++i)
            QVERIFY(model->FindClass(i));
        log.clear();
        ApplyFeed(*model, {line});
        QCOMPARE(model->GetCompetitors().size(), std::size_t(RaceModel::MaxCompetitors));
        QCOMPARE(model->GetClasses().size(), std::size_t(RaceModel::MaxClasses));
        // The new key is neither added nor published. With no competitor taken, the best lap stays
        // without a holder, even for the timed H row.
        QVERIFY(!model->FindCompetitor(u"new"_s));
        QVERIFY(!log.contains(u"AtTheLineInfo"_s));
        QCOMPARE(model->GetBestLapCompetitor(), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_CommandHandlers)
#include "tst_CommandHandlers.moc"
