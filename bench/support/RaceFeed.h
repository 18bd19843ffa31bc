#pragma once

#include <QByteArray>

#include <random>
#include <vector>

// An endless race of 40 competitors as the timing computer sends it, one
// crossing of the line at a time: the competitors lap at their own pace with
// some noise, and each crossing sends the passing ("J") and the race
// standings it changes ("G"), those of the competitor that crossed and of any
// it passed. Status lines ("F") follow the race time, one a race second. The
// same race every time for the same seed.
class RaceFeed
{
public:
    static constexpr int Competitors = 40;

    struct Standing
    {
        int Position = 0;
        QByteArray Registration;
        int Laps = 0;
        qint64 Total = 0; // µs
    };
    struct Crossing
    {
        // The status lines of the race seconds since the crossing before.
        QByteArray Status;
        int StatusLines = 0;
        // The "J" line and then the "G" lines.
        QByteArray Lines;
        QByteArray Registration;
        qint64 LapTime = 0; // µs
        qint64 Total = 0;   // µs
        std::vector<Standing> Standings;

        int LineCount() const { return StatusLines + 1 + int(Standings.size()); }
    };

    explicit RaceFeed(unsigned Seed = 20260606);

    // Initialisation, track, classes, the competitors and the run "Race [R]".
    QByteArray Start() const;
    Crossing Next();
    // The status line at the race time of the last crossing.
    QByteArray Status() const;

private:
    struct Driver
    {
        QByteArray Registration;
        qint64 Pace = 0;         // typical lap, µs
        qint64 NextCrossing = 0; // race time, µs
        qint64 LastCrossing = 0;
        int Laps = 0;
    };

    qint64 NextLap(const Driver& Lapping);

    std::mt19937 random;
    std::normal_distribution<double> noise;
    std::vector<Driver> drivers;
    // Drivers by position, as last sent.
    std::vector<int> order;
    qint64 nextStatus = 0;
    qint64 raceTime = 0;
};
