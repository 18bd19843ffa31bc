/*
 * Checks TRVelmoraInfo, a race model that owns the track, run, classes, competitors, race and
 * practice position lines and the last lap, and publishes the objects it changes to named
 * channels. Before each test, init pins the time with a FixedClock and registers one
 * ChannelRecorder per channel. All recorders append "<channel> <object>" to one shared log, so the
 * log shows both what was published and in what order. MakeModel and FilledModel clear that log
 * after building a model, so each test sees only the publications its own steps cause. The tests
 * cover which setters publish, how the line lists grow, the lookup caps, and the order of the
 * steps in ClearAll. cleanup unregisters every recorder so that nothing from one test reaches the
 * next.
 */
#include "racedata/TRVelmoraInfo.h"

#include "foundation/FixedClock.h"
#include "platform/Exception.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "support/ChannelRecorder.h"

#include <QTest>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

using ModelStep = std::function<void(TRVelmoraInfo&)>;
// Registering the metatype lets a std::function be used as a QTest data column.
Q_DECLARE_METATYPE(ModelStep)

namespace {
QString Describe(TRInfoObject* Obj)
{
    if (dynamic_cast<TRVelmoraInfo*>(Obj))
        return u"model"_s;
    if (auto* line = dynamic_cast<TRRaceInfoLine*>(Obj))
        return u"race line "_s + line->GetRegistrationNumber();
    if (auto* line = dynamic_cast<TRPQInfoLine*>(Obj))
        return u"pq line "_s + line->GetRegistrationNumber();
    if (auto* lap = dynamic_cast<TRLap*>(Obj))
        return u"lap "_s + lap->GetRegistrationNumber();
    return u"unknown"_s;
}

const QDateTime Afternoon(QDate(2024, 5, 18), QTime(14, 30));
// The day start expected for Afternoon is midnight of Afternoon's own date, in microseconds.
const TMicroTime AfternoonDayStart = EncodeMicroseconds(2024, 5, 18, 0, 0, 0, 0);
} // namespace

class tst_TRVelmoraInfo : public QObject
{
    Q_OBJECT
private:
    // Shared by every recorder, so the order of its entries is the order of publication across all
    // channels.
    QStringList log;
    // Held as shared pointers because the same object is passed to RegisterReceiver and later to
    // UnregisterReceiver.
    std::vector<std::shared_ptr<ChannelRecorder>> recorders;
    std::unique_ptr<FixedClock> clock;

    // Finds the recorder for a channel so a test can attach a Look hook. Throws if no recorder is
    // registered for that channel.
    ChannelRecorder& Recorder(QStringView channel)
    {
        for (const auto& recorder : recorders) {
            if (recorder->channel == channel)
                return *recorder;
        }
        throw Exception(u"no recorder"_s);
    }

    std::unique_ptr<TRVelmoraInfo> MakeModel()
    {
        // Construction itself publishes the model twice on MonitorInfo, so the log is cleared
        // before the model is handed out.
        auto model = std::make_unique<TRVelmoraInfo>();
        log.clear();
        return model;
    }

    // A model with data everywhere: two classes, three competitors, race and
    // practice lines, a passing and a best lap.
    std::unique_ptr<TRVelmoraInfo> FilledModel()
    {
        auto model = MakeModel();
        model->GetTrack()->SetName(u"Ring"_s);
        model->GetRun()->SetDescription(u"Final"_s);
        model->FindClass(1)->SetDescription(u"Open"_s);
        model->FindClass(2);
        for (const QString& r : {u"10"_s, u"20"_s, u"30"_s})
            model->FindCompetitor(r)->SetInRace(true);
        model->GetRaceLine(3)->SetRegistrationNumber(u"20"_s);
        model->GetPQLine(2)->SetRegistrationNumber(u"30"_s);
        // Adds competitor "10" through a passing with a 61 s lap and a 122 s total.
        model->AddPassing(u"10"_s, 61'000'000, 122'000'000);
        model->SetBestLapCompetitor(model->FindCompetitor(u"10"_s));
        model->SetBestLapTime(60'000'000);
        model->SetBestLapNumber(4);
        model->SetFlagStatus(u"Yellow"_s);
        model->SetRaceTime(900'000'000);
        model->SetTimeToGo(300'000'000);
        model->SetLapsToGo(5);
        model->SetXmlDescription(u"Main screen"_s);
        // Moving the current time 1 s away from the clock makes ClearAll's reset to the present a
        // real change that publishes.
        model->SetCurrentTime(model->GetCurrentTime() + 1'000'000);
        log.clear();
        return model;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh clock per test. The model reads the present time from it, as creation checks
        // against clock->Microseconds().
        clock = std::make_unique<FixedClock>(Afternoon);
        log.clear();
        for (QStringView name :
             {ChannelName::ClearAll, ChannelName::MonitorInfo, ChannelName::PQInfo,
              ChannelName::RaceInfo, ChannelName::AtTheLineInfo, ChannelName::ListInfo}) {
            // Describe turns each published object into the text stored in the log.
            recorders.push_back(std::make_shared<ChannelRecorder>(name.toString(), &log, Describe));
            RegisterReceiver(name, recorders.back());
        }
    }

    void cleanup()
    {
        for (const auto& recorder : recorders)
            UnregisterReceiver(recorder->channel, recorder);
        recorders.clear();
        clock.reset();
    }

    void creation_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<TMicroTime>("dayStart");
        // The race day starts at 06:00. At 05:59:59 the time still belongs to the previous date,
        // whose midnight is AfternoonDayStart. At 06:00 the day start moves to midnight of the new
        // date.
        QTest::newRow("afternoon") << Afternoon << AfternoonDayStart;
        QTest::newRow("before six belongs to the day before")
            << QDateTime(QDate(2024, 5, 19), QTime(5, 59, 59)) << AfternoonDayStart;
        QTest::newRow("six starts the race day") << QDateTime(QDate(2024, 5, 19), QTime(6, 0))
                                                 << EncodeMicroseconds(2024, 5, 19, 0, 0, 0, 0);
    }
    void creation()
    {
        QFETCH(QDateTime, now);
        QFETCH(TMicroTime, dayStart);
        clock->Set(now);
        TRVelmoraInfo model;
        // A new model publishes itself twice on MonitorInfo.
        QCOMPARE(log, (QStringList{u"MonitorInfo model"_s, u"MonitorInfo model"_s}));
        QCOMPARE(model.GetCurrentTime(), clock->Microseconds());
        QCOMPARE(model.GetDayStart(), dayStart);
        QCOMPARE(model.GetRaceCount(), 0);
        QCOMPARE(model.GetBestLapCompetitor(), nullptr);
        QVERIFY(model.GetRaceLines().empty());
        QVERIFY(model.GetCompetitors().empty());
    }

    void linesGrowInSteps_data()
    {
        QTest::addColumn<bool>("pq");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("publications");
        for (const bool pq : {false, true}) {
            const char* kind = pq ? "pq " : "race ";
            // Prefixes the kind to the row name so race and practice rows stay distinct, and
            // returns the row so data can be streamed into it.
            auto row = [&](const char* name) { return &QTest::addRow("%s%s", kind, name); };
            *row("5 on a new model") << pq << QList<int>{5} << 100 << 5 << 1;
            *row("100 after 99") << pq << QList<int>{99, 100} << 200 << 100 << 2;
            *row("slot 0 keeps the count") << pq << QList<int>{0} << 100 << 0 << 0;
            *row("lower position keeps the count") << pq << QList<int>{7, 3} << 100 << 7 << 1;
            *row("same position again") << pq << QList<int>{7, 7} << 100 << 7 << 1;
            *row("far position in one step") << pq << QList<int>{250} << 300 << 250 << 1;
            *row("highest position") << pq << QList<int>{RaceModel::MaxLinePosition} << 10000
                                     << RaceModel::MaxLinePosition << 1;
        }
    }
    // The list length grows in blocks of 100 that cover the highest position requested. For
    // example, 250 needs block 250/100 + 1 = 3, so 300 lines. The count equals the highest nonzero
    // position, and each change of the count publishes the model once: 99 then 100 gives two
    // publications.
    void linesGrowInSteps()
    {
        QFETCH(bool, pq);
        QFETCH(QList<int>, positions);
        QFETCH(int, length);
        QFETCH(int, count);
        QFETCH(int, publications);
        auto model = MakeModel();
        std::vector<TRPosInfoLine*> lines;
        for (int p : positions) {
            lines.push_back(pq ? static_cast<TRPosInfoLine*>(model->GetPQLine(p))
                               : model->GetRaceLine(p));
        }
        // Fetching the first position again returns the same pointer, so lines keep their address
        // even after the list has grown past them.
        QCOMPARE(lines.front(), pq ? static_cast<TRPosInfoLine*>(model->GetPQLine(positions[0]))
                                   : model->GetRaceLine(positions[0]));
        const std::size_t size = pq ? model->GetPQLines().size() : model->GetRaceLines().size();
        QCOMPARE(size, std::size_t(length));
        QCOMPARE(pq ? model->GetPQCount() : model->GetRaceCount(), count);
        QCOMPARE(pq ? model->GetRaceCount() : model->GetPQCount(), 0);
        QCOMPARE(log, QStringList(publications, u"MonitorInfo model"_s));
        const auto channel = GetDistributor(pq ? ChannelName::PQInfo : ChannelName::RaceInfo);
        for (TRPosInfoLine* line : lines) {
            // Each line is wired to the distributor for its own kind and starts with position 0.
            QCOMPARE(line->GetNotify(), channel);
            QCOMPARE(line->GetPosition(), 0);
        }
    }

    void positionsOutOfRangeAllocateNothing_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("-1") << -1;
        QTest::newRow("lowest") << std::numeric_limits<int>::min();
        QTest::newRow("one above the highest") << RaceModel::MaxLinePosition + 1;
        QTest::newRow("largest") << std::numeric_limits<int>::max();
    }
    void positionsOutOfRangeAllocateNothing()
    {
        QFETCH(int, position);
        auto model = MakeModel();
        // Out-of-range positions throw before anything is allocated, counted or published.
        QVERIFY_THROWS_EXCEPTION(Exception, model->GetRaceLine(position));
        QVERIFY_THROWS_EXCEPTION(Exception, model->GetPQLine(position));
        QVERIFY(model->GetRaceLines().empty());
        QVERIFY(model->GetPQLines().empty());
        QCOMPARE(model->GetRaceCount(), 0);
        QVERIFY(log.isEmpty());
    }

    void lineSettersPublishChanges()
    {
        auto model = MakeModel();
        TRRaceInfoLine* race = model->GetRaceLine(0);
        TRPQInfoLine* pq = model->GetPQLine(0);
        QVERIFY(log.isEmpty());
        TRRaceInfoLine* seen = nullptr;
        // Captures the object published on RaceInfo to prove it is the line itself.
        Recorder(ChannelName::RaceInfo).Look = [&](TRInfoObject* Obj) {
            seen = dynamic_cast<TRRaceInfoLine*>(Obj);
        };

        // Only real changes publish, and the comparison is case-sensitive. The sequence "abc",
        // "ABC", position 1, total time and laps 2 gives 1 + 4 entries, while the repeated calls
        // add nothing.
        race->SetRegistrationNumber(u"abc"_s);
        race->SetRegistrationNumber(u"abc"_s);
        race->SetRegistrationNumber(u"ABC"_s);
        race->SetPosition(1);
        race->SetPosition(1);
        race->SetTotalTime(5);
        race->SetLaps(2);
        race->SetLaps(2);
        QCOMPARE(seen, race);
        QCOMPARE(log, QStringList{u"RaceInfo race line abc"_s} +
                          QStringList(4, u"RaceInfo race line ABC"_s));

        log.clear();
        // Registration number, the first best-lap time and the best lap give three publications.
        // The repeated time adds none.
        pq->SetRegistrationNumber(u"7"_s);
        pq->SetBestLapTime(61'000'000);
        pq->SetBestLapTime(61'000'000);
        pq->SetBestLap(3);
        QCOMPARE(log, QStringList(3, u"PQInfo pq line 7"_s));

        // A line not obtained from the model stores the value but publishes nothing, so the log
        // stays at 3.
        TRRaceInfoLine loose;
        loose.SetLaps(4);
        QCOMPARE(loose.GetLaps(), 4);
        QCOMPARE(log.size(), 3);
    }

    void modelSetters_data()
    {
        QTest::addColumn<ModelStep>("step");
        // Some setters publish only on change, some on every call even with the same value, and
        // some never. Each row pins down one of these behaviours.
        QTest::addColumn<int>("publications");
        // Each step runs on a model whose flag is "Green", description "Main",
        // race time, time to go and current time 1 s.
        QTest::newRow("flag changes") << ModelStep([](auto& m) { m.SetFlagStatus(u"Red"_s); }) << 1;
        QTest::newRow("flag same") << ModelStep([](auto& m) { m.SetFlagStatus(u"Green"_s); }) << 0;
        QTest::newRow("flag case only")
            << ModelStep([](auto& m) { m.SetFlagStatus(u"GREEN"_s); }) << 1;
        QTest::newRow("race time") << ModelStep([](auto& m) { m.SetRaceTime(2); }) << 1;
        QTest::newRow("race time same") << ModelStep([](auto& m) { m.SetRaceTime(1); }) << 0;
        QTest::newRow("time to go") << ModelStep([](auto& m) { m.SetTimeToGo(2); }) << 1;
        QTest::newRow("time to go same") << ModelStep([](auto& m) { m.SetTimeToGo(1); }) << 0;
        QTest::newRow("current time") << ModelStep([](auto& m) { m.SetCurrentTime(2); }) << 1;
        QTest::newRow("current time same") << ModelStep([](auto& m) { m.SetCurrentTime(1); }) << 0;
        QTest::newRow("race count same") << ModelStep([](auto& m) { m.SetRaceCount(0); }) << 0;
        QTest::newRow("pq count") << ModelStep([](auto& m) { m.SetPQCount(4); }) << 1;
        QTest::newRow("description same")
            << ModelStep([](auto& m) { m.SetXmlDescription(u"Main"_s); }) << 1;
        QTest::newRow("best lap competitor none again")
            << ModelStep([](auto& m) { m.SetBestLapCompetitor(nullptr); }) << 1;
        QTest::newRow("laps to go") << ModelStep([](auto& m) { m.SetLapsToGo(9); }) << 0;
        QTest::newRow("best lap time") << ModelStep([](auto& m) { m.SetBestLapTime(9); }) << 0;
        QTest::newRow("best lap number") << ModelStep([](auto& m) { m.SetBestLapNumber(9); }) << 0;
        QTest::newRow("day start") << ModelStep([](auto& m) { m.SetDayStart(9); }) << 0;
        QTest::newRow("track and run") << ModelStep([](auto& m) {
            m.SetTrack(std::make_unique<TRTrackInfo>());
            m.SetRun(std::make_unique<TRRunInfo>());
        }) << 0;
        QTest::newRow("clear in-race flags") << ModelStep([](auto& m) {
            m.FindCompetitor(u"1"_s)->SetInRace(true);
            m.ClearInRaceFlags();
            QVERIFY(!m.FindCompetitor(u"1"_s)->GetInRace());
        }) << 0;
    }
    void modelSetters()
    {
        QFETCH(ModelStep, step);
        QFETCH(int, publications);
        auto model = MakeModel();
        model->SetFlagStatus(u"Green"_s);
        model->SetXmlDescription(u"Main"_s);
        model->SetRaceTime(1);
        model->SetTimeToGo(1);
        model->SetCurrentTime(1);
        log.clear();
        // Only the publications caused by the step itself reach the comparison.
        step(*model);
        QCOMPARE(log, QStringList(publications, u"MonitorInfo model"_s));
    }

    void bestLapTimeStoresNoTimeAsZero_data()
    {
        QTest::addColumn<TMicroTime>("value");
        QTest::addColumn<TMicroTime>("stored");
        // NoLapTime is stored as 0, while its neighbours are stored unchanged. Setting 123 first
        // makes the stored 0 an observable change.
        QTest::newRow("no time") << RaceModel::NoLapTime << TMicroTime(0);
        QTest::newRow("a microsecond less") << RaceModel::NoLapTime - 1 << RaceModel::NoLapTime - 1;
        QTest::newRow("a microsecond more") << RaceModel::NoLapTime + 1 << RaceModel::NoLapTime + 1;
        QTest::newRow("lap") << TMicroTime(61'234'000) << TMicroTime(61'234'000);
    }
    void bestLapTimeStoresNoTimeAsZero()
    {
        QFETCH(TMicroTime, value);
        QFETCH(TMicroTime, stored);
        auto model = MakeModel();
        model->SetBestLapTime(123);
        model->SetBestLapTime(value);
        QCOMPARE(model->GetBestLapTime(), stored);
    }

    void trackAndRunAreReplaced()
    {
        auto model = MakeModel();
        TRTrackInfo* first = model->GetTrack();
        auto replacement = std::make_unique<TRTrackInfo>();
        replacement->SetName(u"Oval"_s);
        // SetTrack returns the object it replaced. Passing nullptr returns null and keeps the
        // current track, and SetRun behaves the same way.
        const std::unique_ptr<TRTrackInfo> previous = model->SetTrack(std::move(replacement));
        QCOMPARE(previous.get(), first);
        QCOMPARE(model->GetTrack()->GetName(), u"Oval"_s);
        QCOMPARE(model->SetTrack(nullptr), nullptr);
        QCOMPARE(model->GetTrack()->GetName(), u"Oval"_s);
        QCOMPARE(model->SetRun(nullptr), nullptr);
        QVERIFY(model->GetRun());
    }

    void lookupsFindOrAdd()
    {
        auto model = MakeModel();
        // Competitor keys are case-sensitive, and a null and an empty QString find the same entry.
        // Entries are appended in creation order.
        TRCompetitorInfo* lower = model->FindCompetitor(u"abc"_s);
        TRCompetitorInfo* upper = model->FindCompetitor(u"ABC"_s);
        TRCompetitorInfo* empty = model->FindCompetitor(QString());
        QVERIFY(lower != upper);
        QCOMPARE(model->FindCompetitor(u"abc"_s), lower);
        QCOMPARE(model->FindCompetitor(u""_s), empty);
        QCOMPARE(model->GetCompetitors().size(), std::size_t(3));
        QCOMPARE(model->GetCompetitors()[0].get(), lower);
        QCOMPARE(model->GetCompetitors()[1]->GetRegistrationNumber(), u"ABC"_s);
        QCOMPARE(empty->GetRegistrationNumber(), QString());

        // Class numbers are accepted as given, negative ones included.
        TRCompetitorClassInfo* seven = model->FindClass(7);
        QCOMPARE(seven->GetClassNumber(), 7);
        QCOMPARE(model->FindClass(-7)->GetClassNumber(), -7);
        QCOMPARE(model->FindClass(7), seven);
        QCOMPARE(model->GetClasses().size(), std::size_t(2));
        // Lookups that create entries publish nothing.
        QVERIFY(log.isEmpty());
    }

    void lookupsStopAtTheCap()
    {
        auto model = MakeModel();
        // Fills both lists to their caps. After that, new keys return null while existing keys are
        // still found.
        for (int i = 0; i < RaceModel::MaxCompetitors; ++i)
            QVERIFY(model->FindCompetitor(QString::number(i)));
        for (int i = 0; i < RaceModel::MaxClasses; ++i)
            QVERIFY(model->FindClass(i));
        QCOMPARE(model->FindCompetitor(u"new"_s), nullptr);
        QCOMPARE(model->FindClass(-1), nullptr);
        QCOMPARE(model->FindCompetitor(u"17"_s)->GetRegistrationNumber(), u"17"_s);
        QCOMPARE(model->FindClass(17)->GetClassNumber(), 17);
        QCOMPARE(model->GetCompetitors().size(), std::size_t(RaceModel::MaxCompetitors));
        QCOMPARE(model->GetClasses().size(), std::size_t(RaceModel::MaxClasses));

        // A passing of a competitor that cannot be added is dropped.
        model->AddPassing(u"new"_s, 1, 2);
        QVERIFY(log.isEmpty());
        // A passing for a competitor already present is still published.
        model->AddPassing(u"17"_s, 1, 2);
        QCOMPARE(log, QStringList{u"AtTheLineInfo lap 17"_s});

        // A reset makes room again, and old keys are new again.
        model->ClearAll();
        QCOMPARE(model->FindCompetitor(u"new"_s)->GetRegistrationNumber(), u"new"_s);
        TRCompetitorInfo* again = model->FindCompetitor(u"17"_s);
        // After the reset, the list holds only the two competitors added since, in the order they
        // were added.
        QCOMPARE(model->GetCompetitors().size(), std::size_t(2));
        QCOMPARE(model->GetCompetitors()[1].get(), again);
        QCOMPARE(model->FindClass(-1)->GetClassNumber(), -1);
        TRCompetitorClassInfo* classAgain = model->FindClass(17);
        QCOMPARE(model->GetClasses().size(), std::size_t(2));
        QCOMPARE(model->GetClasses()[1].get(), classAgain);
    }

    void indexOfLines()
    {
        auto model = MakeModel();
        model->GetRaceLine(150)->SetRegistrationNumber(u"9"_s);
        model->GetRaceLine(40)->SetRegistrationNumber(u"9"_s);
        model->GetRaceLine(2)->SetRegistrationNumber(u"a"_s);
        model->GetPQLine(5)->SetRegistrationNumber(u"9"_s);
        // Returns the lowest matching position, so 40 wins over 150. The match is case-sensitive,
        // and -1 means no match.
        QCOMPARE(model->IndexOfRaceLine(u"9"_s), 40);
        QCOMPARE(model->IndexOfRaceLine(u"A"_s), -1);
        QCOMPARE(model->IndexOfRaceLine(u"7"_s), -1);
        QCOMPARE(model->IndexOfPQLine(u"9"_s), 5);
        QCOMPARE(model->IndexOfPQLine(u"a"_s), -1);
        // Fresh lines carry an empty registration number.
        QCOMPARE(model->IndexOfRaceLine(QString()), -1);
        // By the test's expectation, only positions that GetRaceLine has handed out are searched.
        // Fetching 60 makes it the first fresh line with an empty number.
        model->GetRaceLine(60);
        QCOMPARE(model->IndexOfRaceLine(QString()), 60);
    }

    void passingAddsCompetitorFirst()
    {
        auto model = MakeModel();
        bool knownWhenPublished = false;
        // Runs during the publication. It checks that the published lap is the model's own lap,
        // with the given times, and that competitor "42" was already added at that moment.
        Recorder(ChannelName::AtTheLineInfo).Look = [&](TRInfoObject* Obj) {
            auto* lap = dynamic_cast<TRLap*>(Obj);
            QVERIFY(lap);
            QCOMPARE(lap, &model->GetLap());
            QCOMPARE(lap->GetLapTime(), 61'500'000);
            QCOMPARE(lap->GetTotalTime(), 123'000'000);
            knownWhenPublished = model->GetCompetitors().size() == 1 &&
                                 model->GetCompetitors()[0]->GetRegistrationNumber() == u"42";
        };
        model->AddPassing(u"42"_s, 61'500'000, 123'000'000);
        QVERIFY(knownWhenPublished);
        QCOMPARE(log, QStringList{u"AtTheLineInfo lap 42"_s});
        QCOMPARE(model->GetCompetitors().size(), std::size_t(1));
    }

    void clearAllPublishesInOrder()
    {
        auto model = FilledModel();
        QStringList seenByClearAll;
        // Records what the ClearAll channel sees, which must still be the model's state from
        // before the reset.
        Recorder(ChannelName::ClearAll).Look = [&](TRInfoObject* Obj) {
            auto* m = dynamic_cast<TRVelmoraInfo*>(Obj);
            QVERIFY(m);
            seenByClearAll << m->GetTrack()->GetName() << m->GetRun()->GetDescription()
                           << QString::number(m->GetCompetitors().size())
                           << QString::number(m->GetClasses().size())
                           << QString::number(m->GetRaceCount())
                           << m->GetRaceLine(3)->GetRegistrationNumber()
                           << m->GetBestLapCompetitor()->GetRegistrationNumber()
                           << m->GetLap().GetRegistrationNumber();
        };
        QStringList counts;
        // Records both counts at each MonitorInfo publication.
        Recorder(ChannelName::MonitorInfo).Look = [&](TRInfoObject*) {
            counts << QStringLiteral("pq %1 race %2")
                          .arg(model->GetPQCount())
                          .arg(model->GetRaceCount());
        };
        model->ClearAll();
        // The practice count is reset before the race count, as the first two MonitorInfo
        // publications show.
        QCOMPARE(counts.mid(0, 2), (QStringList{u"pq 0 race 3"_s, u"pq 0 race 0"_s}));
        QCOMPARE(seenByClearAll, (QStringList{u"Ring"_s, u"Final"_s, u"3"_s, u"2"_s, u"3"_s,
                                              u"20"_s, u"10"_s, u"10"_s}));
        // The ClearAll publication comes first. Five MonitorInfo publications follow, then the
        // model on the practice, race and at-the-line channels.
        QCOMPARE(log, (QStringList{
                          u"ClearAll model"_s,
                          u"MonitorInfo model"_s, // practice count back to 0
                          u"MonitorInfo model"_s, // race count back to 0
                          u"MonitorInfo model"_s, // clock moved back to the present
                          u"MonitorInfo model"_s, // no best-lap holder
                          u"MonitorInfo model"_s,
                          u"PQInfo model"_s,
                          u"RaceInfo model"_s,
                          u"AtTheLineInfo model"_s,
                      }));
    }

    void clearAllResetsAndKeepsSurvivors()
    {
        auto model = FilledModel();
        TRTrackInfo* track = model->GetTrack();
        // Moves the clock past 06:00 on a later date, so the day start must follow the clock.
        clock->Set(QDateTime(QDate(2024, 5, 20), QTime(7, 0)));
        model->ClearAll();

        // The track object survives the reset, but its name is cleared.
        QCOMPARE(model->GetTrack(), track);
        QCOMPARE(track->GetName(), QString());
        QCOMPARE(model->GetRun()->GetDescription(), QString());
        QVERIFY(model->GetClasses().empty());
        QVERIFY(model->GetCompetitors().empty());
        QVERIFY(model->GetRaceLines().empty());
        QVERIFY(model->GetPQLines().empty());
        QCOMPARE(model->GetRaceCount(), 0);
        QCOMPARE(model->GetPQCount(), 0);
        QCOMPARE(model->GetLap().GetRegistrationNumber(), QString());
        QCOMPARE(model->GetBestLapCompetitor(), nullptr);
        QCOMPARE(model->GetBestLapTime(), 0);
        QCOMPARE(model->GetBestLapNumber(), 0);
        QCOMPARE(model->GetCurrentTime(), clock->Microseconds());
        QCOMPARE(model->GetDayStart(), EncodeMicroseconds(2024, 5, 20, 0, 0, 0, 0));
        QCOMPARE(model->IndexOfRaceLine(u"20"_s), -1);

        // Flag, race time, time to go, laps to go and description keep their values through
        // ClearAll.
        QCOMPARE(model->GetFlagStatus(), u"Yellow"_s);
        QCOMPARE(model->GetRaceTime(), 900'000'000);
        QCOMPARE(model->GetTimeToGo(), 300'000'000);
        QCOMPARE(model->GetLapsToGo(), 5);
        QCOMPARE(model->GetXmlDescription(), u"Main screen"_s);

        // Lines come back empty and publish their count again.
        log.clear();
        QCOMPARE(model->GetRaceLine(3)->GetRegistrationNumber(), QString());
        QCOMPARE(model->GetRaceCount(), 3);
        QCOMPARE(log, QStringList{u"MonitorInfo model"_s});
    }

    void initializeSetsTheGivenTime()
    {
        auto model = FilledModel();
        // Resets as ClearAll does, but sets the current time to the given value. Its publications
        // start with ClearAll and end with MonitorInfo.
        model->Initialize(12345);
        QCOMPARE(model->GetCurrentTime(), 12345);
        QCOMPARE(log.first(), u"ClearAll model"_s);
        QCOMPARE(log.last(), u"MonitorInfo model"_s);
        QVERIFY(model->GetCompetitors().empty());
    }

    void destructionPublishesNothing()
    {
        auto model = FilledModel();
        // Destroying the model publishes nothing on any channel.
        model.reset();
        QVERIFY(log.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TRVelmoraInfo)
#include "tst_TRVelmoraInfo.moc"
