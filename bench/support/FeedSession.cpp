/*
 * Builds one fixed, synthetic meeting as feed text. MakeSession seeds a single Mersenne Twister,
 * draws 40 drivers and writes the opening lines, the practice and then the race, all through
 * SessionWriter, which appends each record to one FeedSession. While practice and race write
 * passings in time order, StatusClock and CompetitorRepeater are run up to each passing before
 * that passing's lines are written, so their status and competitor lines stay in time order with
 * the passings. PracticeAndRaceSession builds the session once and hands out the same instance,
 * and Mix summarises its record counts.
 */
#include "FeedSession.h"

#include "FeedLineText.h"

#include <QList>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {
constexpr int Competitors = 40;
constexpr int RaceLaps = 20;
// All times here are microseconds on one session timeline, where the practice starts at 0.
constexpr qint64 Second = 1'000'000;
constexpr qint64 PracticeLength = 15 * 60 * Second;
constexpr qint64 CompetitorRepeat = 120 * Second;
constexpr qint64 DayOffset = 13 * 3600 * Second; // the practice starts at 13:00

struct Driver
{
    QByteArray Registration;
    QByteArray Number;
    QByteArray FirstName;
    QByteArray LastName;
    QByteArray Nationality;
    int ClassNumber = 1;
    qint64 Pace = 0; // typical lap
};

// A passing at Time of a lap that took Lap.
struct Passing
{
    // Time is on the session timeline, Driver is an index into the drivers vector and Lap is the
    // length of the lap just completed.
    qint64 Time;
    int Driver;
    qint64 Lap;
};

class SessionWriter
{
public:
    explicit SessionWriter(FeedSession& session)
        : session(session)
    {}

    // Appends "$key,parameters" and CR LF, then counts the line in the total and under its key;
    // for example Line("C", "1,\"Open\"") adds $C,1,"Open" and bumps PerKey["C"].
    void Line(const char* key, const QByteArray& parameters)
    {
        session.Bytes += '$' + QByteArray(key) + ',' + parameters + "\r\n";
        ++session.Lines;
        ++session.PerKey[key];
    }

private:
    FeedSession& session;
};

std::vector<Driver> MakeDrivers(std::mt19937& random)
{
    const QList<QByteArray> first = {"Ann",  "Björn", "Chloé", "David", "Eva",  "Frank", "Grete",
                                     "Hugo", "Ines",  "Jan",   "Karin", "Lars", "Mia",   "Nils"};
    const QList<QByteArray> last = {"Berg",   "Ås",     "Silva", "Novak",  "Jensen", "Moreau",
                                    "Rossi",  "Keller", "Smith", "Larsen", "Dubois", "Bauer",
                                    "Müller", "Costa",  "Nagy",  "Wójcik"};
    const QList<QByteArray> nations = {"SWE", "NOR", "FRA", "GER", "ITA", "NED", "POL", "GBR"};
    // Uniform over 88 to 94 seconds, both ends included.
    std::uniform_int_distribution<qint64> pace(88 * Second, 94 * Second);
    std::vector<Driver> drivers;
    for (int i = 0; i < Competitors; ++i) {
        Driver d;
        // Registrations run 101 to 140 and numbers 2, 5, 8 up to 119 (2 + 39 * 3).
        d.Registration = QByteArray::number(101 + i);
        d.Number = QByteArray::number(2 + i * 3);
        // Every draw comes from the one shared generator, so the order of these calls is part of
        // what fixes the session.
        d.FirstName = first[std::size_t(random()) % first.size()];
        d.LastName = last[std::size_t(random()) % last.size()];
        d.Nationality = nations[std::size_t(random()) % nations.size()];
        d.ClassNumber = 1 + i % 3;
        d.Pace = pace(random);
        drivers.push_back(d);
    }
    return drivers;
}

void WriteCompetitors(SessionWriter& out, const std::vector<Driver>& drivers)
{
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        const Driver& d = drivers[i];
        // Even drivers are sent as "A" records with a number 7,000,000 + 137 i (7,000,274 for i =
        // 2), and odd drivers as "COMP" records with a team name.
        if (i % 2 == 0) {
            out.Line("A", Quoted(d.Registration) + ',' + Quoted(d.Number) + ',' +
                              QByteArray::number(7'000'000 + int(i) * 137) + ',' +
                              Quoted(d.FirstName) + ',' + Quoted(d.LastName) + ',' +
                              Quoted(d.Nationality) + ',' + QByteArray::number(d.ClassNumber));
        } else {
            out.Line("COMP", Quoted(d.Registration) + ',' + Quoted(d.Number) + ',' +
                                 QByteArray::number(d.ClassNumber) + ',' + Quoted(d.FirstName) +
                                 ',' + Quoted(d.LastName) + ',' + Quoted(d.Nationality) + ',' +
                                 Quoted("Team " + d.LastName));
        }
    }
}

// Passings in time order: each driver laps at its pace with some noise, from
// start until end (practice) or for a number of laps (race).
std::vector<Passing> MakePassings(std::mt19937& random, const std::vector<Driver>& drivers,
                                  qint64 start, qint64 end, int laps)
{
    // Standard deviation 0.8 s, truncated towards zero when added, so a lap may come out shorter
    // than the pace.
    std::normal_distribution<double> noise(0, 0.8 * Second);
    std::vector<Passing> passings;
    for (int d = 0; d < int(drivers.size()); ++d) {
        qint64 time = start;
        for (int lap = 0; lap < laps; ++lap) {
            const qint64 lapTime = drivers[std::size_t(d)].Pace + qint64(noise(random));
            time += lapTime;
            // Practice passes a cap of 1000 laps, so its end time decides: about ten laps fit in
            // 900 s at 88 to 94 s. The race passes 20 laps and an end an hour after the start, so
            // its lap count decides.
            if (time > end)
                break;
            passings.push_back({time, d, lapTime});
        }
    }
    // Passings are made one driver after another, so this sort is what interleaves them into one
    // time line.
    std::sort(passings.begin(), passings.end(),
              [](const Passing& a, const Passing& b) { return a.Time < b.Time; });
    return passings;
}

// Status once a second up to each passing.
class StatusClock
{
public:
    StatusClock(SessionWriter& out, qint64 start, const QByteArray& flag)
        : out(out)
        , start(start)
        , next(start)
        , flag(flag)
    {}

    void RunUntil(qint64 time, int lapsToGo, qint64 timeToGo)
    {
        // Emits one status line per whole second from next up to and including time. With start 0
        // and a first passing at 89.3 s, this writes the lines for 0 to 89 s and leaves next at 90
        // s.
        for (; next <= time; next += Second) {
            // Time to go is clamped at zero. The time of day is DayOffset plus the timeline, so
            // the race start at 1500 s shows 13:25:00.000.
            out.Line("F", QByteArray::number(lapsToGo) + ',' +
                              Quoted(FeedTimeText(std::max<qint64>(0, timeToGo - (next - start)))) +
                              ',' + Quoted(FeedTimeText(DayOffset + next)) + ',' +
                              Quoted(FeedTimeText(next - start)) + ',' + Quoted(flag));
        }
    }

private:
    SessionWriter& out;
    qint64 start;
    qint64 next;
    QByteArray flag;
};

// Re-sends the competitor records every two minutes.
class CompetitorRepeater
{
public:
    // The first repeat is two minutes after start; the first competitor block of the meeting is
    // written by MakeSession.
    CompetitorRepeater(SessionWriter& out, const std::vector<Driver>& drivers, qint64 start)
        : out(out)
        , drivers(drivers)
        , next(start + CompetitorRepeat)
    {}

    void RunUntil(qint64 time)
    {
        // A passing at 250 s after start writes the block at 120 and 240 s and leaves next at 360
        // s.
        for (; next <= time; next += CompetitorRepeat)
            WriteCompetitors(out, drivers);
    }

private:
    SessionWriter& out;
    const std::vector<Driver>& drivers;
    qint64 next;
};

void WritePractice(SessionWriter& out, std::mt19937& random, const std::vector<Driver>& drivers)
{
    out.Line("B", "1,\"Practice 1 [P]\"");
    StatusClock status(out, 0, "Green");
    CompetitorRepeater repeater(out, drivers, 0);
    struct Best
    {
        qint64 Time = 0;
        int Lap = 0;
    };
    std::vector<Best> best(drivers.size());
    std::vector<int> lapCount(drivers.size());
    std::vector<int> shown; // driver per standing, as last sent
    // The lap cap is out of reach, so only PracticeLength ends each driver's run.
    for (const Passing& p : MakePassings(random, drivers, 0, PracticeLength, 1000)) {
        // Laps to go stay 0, and the time to go counts down from 15 minutes.
        status.RunUntil(p.Time, 0, PracticeLength);
        repeater.RunUntil(p.Time);
        const Driver& d = drivers[std::size_t(p.Driver)];
        const int lap = ++lapCount[std::size_t(p.Driver)];
        out.Line("J", Quoted(d.Registration) + ',' + Quoted(FeedTimeText(p.Lap)) + ',' +
                          Quoted(FeedTimeText(p.Time)));
        Best& mine = best[std::size_t(p.Driver)];
        // Only a first lap or a strictly faster one changes the standings; an equal time counts as
        // no improvement, and the J line has already been written.
        if (mine.Time != 0 && mine.Time <= p.Lap)
            continue;
        // Time takes the lap's length and Lap takes its number.
        mine = {p.Lap, lap};
        std::vector<int> order;
        // Only drivers with a best time are ranked.
        for (int i = 0; i < int(drivers.size()); ++i) {
            if (best[std::size_t(i)].Time)
                order.push_back(i);
        }
        // stable_sort keeps driver index order between equal best times.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return best[std::size_t(a)].Time < best[std::size_t(b)].Time;
        });
        for (std::size_t pos = 0; pos < order.size(); ++pos) {
            const int who = order[pos];
            // A standing is skipped only when the same driver held it in the last order sent and
            // is not the one who improved. If a driver moves from third to first, positions 1 to 3
            // are all resent and 4 onward are skipped.
            if (pos < shown.size() && shown[pos] == who && who != p.Driver)
                continue;
            out.Line("H", QByteArray::number(qsizetype(pos + 1)) + ',' +
                              Quoted(drivers[std::size_t(who)].Registration) + ',' +
                              QByteArray::number(best[std::size_t(who)].Lap) + ',' +
                              Quoted(FeedTimeText(best[std::size_t(who)].Time)));
        }
        shown = order;
    }
    // Status lines continue to the end of practice at 900 s.
    status.RunUntil(PracticeLength, 0, PracticeLength);
}

void WriteRace(SessionWriter& out, std::mt19937& random, const std::vector<Driver>& drivers)
{
    // The race starts 1500 s after the practice start (900 s plus 600 s).
    const qint64 start = PracticeLength + 10 * 60 * Second;
    out.Line("B", "2,\"Race 1 [R]\"");
    StatusClock status(out, start, "Green");
    CompetitorRepeater repeater(out, drivers, start);
    std::vector<int> laps(drivers.size());
    std::vector<qint64> total(drivers.size());
    std::vector<int> shown;
    for (const Passing& p : MakePassings(random, drivers, start, start + 3600 * Second, RaceLaps)) {
        const std::size_t who = std::size_t(p.Driver);
        // The leader's laps are read before this passing is counted, so the status lines written
        // up to this passing show laps to go as of before it.
        const int leaderLaps = *std::max_element(laps.begin(), laps.end());
        status.RunUntil(p.Time, RaceLaps - leaderLaps, 0);
        repeater.RunUntil(p.Time);
        ++laps[who];
        // total is the time since race start at this driver's latest passing.
        total[who] = p.Time - start;
        out.Line("J", Quoted(drivers[who].Registration) + ',' + Quoted(FeedTimeText(p.Lap)) + ',' +
                          Quoted(FeedTimeText(total[who])));
        std::vector<int> order(drivers.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Ordered by more laps first, then by lower total time, with driver index breaking ties.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (laps[std::size_t(a)] != laps[std::size_t(b)])
                return laps[std::size_t(a)] > laps[std::size_t(b)];
            return total[std::size_t(a)] < total[std::size_t(b)];
        });
        for (std::size_t pos = 0; pos < order.size(); ++pos) {
            const int driver = order[pos];
            // Drivers with no lap sort after every driver with one, so the first of them ends the
            // standings.
            if (laps[std::size_t(driver)] == 0)
                break;
            if (pos < shown.size() && shown[pos] == driver && driver != p.Driver)
                continue;
            out.Line("G", QByteArray::number(qsizetype(pos + 1)) + ',' +
                              Quoted(drivers[std::size_t(driver)].Registration) + ',' +
                              QByteArray::number(laps[std::size_t(driver)]) + ',' +
                              Quoted(FeedTimeText(total[std::size_t(driver)])));
        }
        shown = order;
    }
}

FeedSession MakeSession()
{
    FeedSession session;
    SessionWriter out(session);
    // The fixed seed makes every build of the session identical, as long as the order of draws
    // stays the same.
    std::mt19937 random(20240518);
    const std::vector<Driver> drivers = MakeDrivers(random);
    out.Line("I", "\"13:00:00\",\"18 May 2024\"");
    out.Line("E", "\"TRACKNAME\",\"Harbour Circuit\"");
    out.Line("E", "\"TRACKLENGTH\",\"2.481\"");
    out.Line("C", "1,\"Open\"");
    out.Line("C", "2,\"Junior\"");
    out.Line("C", "3,\"Veteran\"");
    WriteCompetitors(out, drivers);
    WritePractice(out, random, drivers);
    WriteRace(out, random, drivers);
    return session;
}
} // namespace

QString FeedSession::Mix() const
{
    std::vector<std::pair<int, QByteArray>> shares;
    for (auto it = PerKey.begin(); it != PerKey.end(); ++it)
        shares.emplace_back(it.value(), it.key());
    // Reverse iterators sort the pairs from the highest count down; pairs with equal counts are
    // ordered by key, descending.
    std::sort(shares.rbegin(), shares.rend());
    QString mix;
    for (const auto& [count, key] : shares)
        mix += QString::asprintf("%s %d%% ", key.constData(), (count * 100 + Lines / 2) / Lines);
    return mix.trimmed();
}

const FeedSession& PracticeAndRaceSession()
{
    // The function-local static is built once, on the first call, and every call returns that same
    // instance.
    static const FeedSession session = MakeSession();
    return session;
}
