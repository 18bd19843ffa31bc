/*
 * Produces a repeatable stream of timing-computer lines from a seeded generator. The constructor
 * draws each driver's pace and first crossing, and Start gives the opening lines. Each Next takes
 * the earliest crossing and returns three parts: the status lines of the race seconds up to it,
 * the passing line, and the standings that changed. Drivers, order, nextStatus and raceTime carry
 * over from one call to the next, so the calls form one race.
 */
#include "RaceFeed.h"

#include "FeedLineText.h"

#include <QStringBuilder>

#include <algorithm>

namespace {
constexpr qint64 Second = 1'000'000;
constexpr qint64 DayOffset = 14 * 3600 * Second; // the race starts at 14:00

QByteArray StatusAt(qint64 RaceTime)
{
    return "$F,9999,\"00:00:00.000\"," + Quoted(FeedTimeText(DayOffset + RaceTime)) + ',' +
           Quoted(FeedTimeText(RaceTime)) + ",\"Green\"\r\n";
}
} // namespace

RaceFeed::RaceFeed(unsigned Seed)
    : random(Seed)
    , noise(0, 0.8 * Second)
{
    // Each pace is uniform between 88 and 94 seconds, in µs; the noise added per lap has a
    // standard deviation of 0.8 s.
    std::uniform_int_distribution<qint64> pace(88 * Second, 94 * Second);
    for (int i = 0; i < Competitors; ++i) {
        // Registrations run from 2001 to 2040; each first crossing is one noisy lap after race
        // time 0.
        Driver driver{QByteArray::number(2001 + i), pace(random), 0, 0, 0};
        driver.NextCrossing = NextLap(driver);
        drivers.push_back(driver);
    }
}

QByteArray RaceFeed::Start() const
{
    QByteArray lines = "$I,\"14:00:00\",\"6 Jun 2026\"\r\n"
                       "$E,\"TRACKNAME\",\"Bench Ring\"\r\n"
                       "$E,\"TRACKLENGTH\",\"3.214\"\r\n"
                       "$C,1,\"Pro\"\r\n"
                       "$C,2,\"Club\"\r\n";
    for (int i = 0; i < Competitors; ++i) {
        // The second field runs 3, 5, 7 ... by index, and the last field alternates between 1 and
        // 2.
        lines += "$A," + Quoted(drivers[std::size_t(i)].Registration) + ',' +
                 Quoted(QByteArray::number(3 + i * 2)) + ',' + QByteArray::number(500100 + i) +
                 ",\"First" + QByteArray::number(i) + "\",\"Last" + QByteArray::number(i) +
                 "\",\"NED\"," + QByteArray::number(1 + i % 2) + "\r\n";
    }
    return lines + "$B,1,\"Race [R]\"\r\n";
}

qint64 RaceFeed::NextLap(const Driver& Lapping)
{
    // The feed gives milliseconds.
    return (Lapping.Pace + qint64(noise(random))) / 1000 * 1000;
}

QByteArray RaceFeed::Status() const
{
    return StatusAt(raceTime);
}

RaceFeed::Crossing RaceFeed::Next()
{
    // The driver with the earliest next crossing goes next; on a tie, min_element takes the lowest
    // index.
    const auto next =
        std::min_element(drivers.begin(), drivers.end(), [](const auto& A, const auto& B) {
            return A.NextCrossing < B.NextCrossing;
        });
    Driver& driver = *next;
    Crossing crossing;
    // One status line is sent for each whole race second up to the crossing time, and nextStatus
    // keeps its place between calls. With crossings at 91.2 s and then 92.5 s, the first call
    // sends seconds 0 to 91 and the second sends 92.
    for (; nextStatus <= driver.NextCrossing; nextStatus += Second) {
        crossing.Status += StatusAt(nextStatus);
        ++crossing.StatusLines;
    }
    raceTime = driver.NextCrossing;
    crossing.Registration = driver.Registration;
    // LastCrossing still holds the previous crossing here, so LapTime is the lap just finished; on
    // the first lap it is the whole time since 0.
    crossing.LapTime = driver.NextCrossing - driver.LastCrossing;
    crossing.Total = driver.NextCrossing;
    ++driver.Laps;
    driver.LastCrossing = driver.NextCrossing;
    driver.NextCrossing += NextLap(driver);
    crossing.Lines = "$J," + Quoted(driver.Registration) + ',' +
                     Quoted(FeedTimeText(crossing.LapTime)) + ',' +
                     Quoted(FeedTimeText(crossing.Total)) + "\r\n";

    // Index of the driver that crossed; its standing is sent even when its position is unchanged.
    const int crossed = int(next - drivers.begin());
    std::vector<int> standings;
    for (int i = 0; i < Competitors; ++i) {
        if (drivers[std::size_t(i)].Laps > 0)
            standings.push_back(i);
    }
    // Ranks drivers by laps, most first, then by earlier last crossing; only drivers with at least
    // one lap are ranked.
    std::stable_sort(standings.begin(), standings.end(), [this](int A, int B) {
        const Driver& a = drivers[std::size_t(A)];
        const Driver& b = drivers[std::size_t(B)];
        return a.Laps != b.Laps ? a.Laps > b.Laps : a.LastCrossing < b.LastCrossing;
    });
    for (std::size_t at = 0; at < standings.size(); ++at) {
        const int who = standings[at];
        // A position is skipped only when the same driver held it in the standings last sent and
        // did not just cross. If the crosser moves from third to second, the driver it passed
        // shows up at third and is resent, while the drivers behind them are skipped.
        if (at < order.size() && order[at] == who && who != crossed)
            continue;
        const Driver& standing = drivers[std::size_t(who)];
        crossing.Standings.push_back(
            {int(at) + 1, standing.Registration, standing.Laps, standing.LastCrossing});
        crossing.Lines += "$G," + QByteArray::number(qsizetype(at) + 1) + ',' +
                          Quoted(standing.Registration) + ',' + QByteArray::number(standing.Laps) +
                          ',' + Quoted(FeedTimeText(standing.LastCrossing)) + "\r\n";
    }
    // Kept as the standings last sent, for the next call to compare against.
    order = std::move(standings);
    return crossing;
}
