#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <functional>

// A point in time counts microseconds since 2000-01-01 00:00 local wall-clock
// time (no zone, no daylight saving); a duration counts microseconds.
using TMicroTime = qint64;

// Days since 1899-12-30 in the whole part, the time of day in the fraction.
using TDateTime = double;

namespace MicroTime {
constexpr int EpochDay = 36526; // day number of 2000-01-01
constexpr TMicroTime MicrosecondsPerDay = 86'400'000'000;
constexpr TMicroTime MicrosecondsPerHour = 3'600'000'000;
constexpr TMicroTime MicrosecondsPerMinute = 60'000'000;
constexpr TMicroTime MicrosecondsPerSecond = 1'000'000;
constexpr int MillisecondsPerDay = 86'400'000;
constexpr double RaceDayBoundaryHours = 6.0; // the race day runs from 06:00 to 06:00
} // namespace MicroTime

// A date-time value decoded at the millisecond. A time of day that rounds up to
// midnight is carried into the next day, so Time is always a valid QTime.
struct DecodedDateTime
{
    int Day = 0; // days since 1899-12-30
    QTime Time;
};

TMicroTime DateTimeToMicroseconds(TDateTime DateTime);
int MicrosecondsToDay(TMicroTime T);
double MicrosecondsToTimeOfDay(TMicroTime T);
TDateTime MicrosecondsToDateTime(TMicroTime T);
TDateTime DurationToDateTime(TMicroTime D);

TDateTime GetCurrentDateTime();
TMicroTime GetCurrentMicroseconds();
int GetRaceDay();

qint64 RoundToMilliseconds(TMicroTime T);

// Raises Exception for an impossible date; Year = Month = 0 takes Day as days
// since 2000-01-01.
TMicroTime EncodeMicroseconds(int Year, int Month, int Day, int Hour, int Minute, int Second,
                              int Microseconds);

QString DayToIsoText(int DayNumber);

int DateToDay(QDate date);
QDate DayToDate(int DayNumber);
TDateTime EncodeDateTime(QDate date, QTime time);
DecodedDateTime DecodeDateTime(TDateTime DateTime);

// Clock hooks for tests and tools. An empty function means the local system
// clock. Each setter returns the hook it replaces. Install them before other
// threads read the clock.
using MicrosecondClock = std::function<TMicroTime()>;
using DateTimeClock = std::function<TDateTime()>;
MicrosecondClock SetMicrosecondClock(MicrosecondClock clock);
DateTimeClock SetDateTimeClock(DateTimeClock clock);
