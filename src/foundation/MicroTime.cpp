/*
 * Converts between three forms of time: microsecond counts from 2000-01-01, floating day values
 * from 1899-12-30, and QDate with QTime. Day numbers map to dates through Qt's Julian day. The
 * present time comes from an installed hook when one is set, otherwise from the system clock.
 * Without its own hook, the microsecond clock reads the date-time clock, so a date-time hook alone
 * drives both.
 */
#include "foundation/MicroTime.h"

#include "platform/Exception.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <utility>

namespace {
// 2415019 + 36526 = 2451545, the Julian day of 2000-01-01, which matches EpochDay.
constexpr qint64 JulianDayOfDayZero = 2415019; // 1899-12-30

MicrosecondClock& InstalledMicrosecondClock()
{
    // The hooks start empty, which the clock readers treat as no hook installed.
    static MicrosecondClock clock;
    return clock;
}

DateTimeClock& InstalledDateTimeClock()
{
    static DateTimeClock clock;
    return clock;
}

// Sums of calendar parts wrap like the machine's 64-bit arithmetic instead of
// overflowing into undefined behaviour.
TMicroTime WrappingSum(qint64 days, qint64 hours, qint64 minutes, qint64 seconds,
                       qint64 microseconds)
{
    using MicroTime::MicrosecondsPerDay, MicroTime::MicrosecondsPerHour,
        MicroTime::MicrosecondsPerMinute, MicroTime::MicrosecondsPerSecond;
    // The terms are multiplied and added as unsigned 64-bit, where wrap-around is defined, and the
    // cast back keeps the same bits.
    const quint64 sum = quint64(days) * quint64(MicrosecondsPerDay) +
                        quint64(hours) * quint64(MicrosecondsPerHour) +
                        quint64(minutes) * quint64(MicrosecondsPerMinute) +
                        quint64(seconds) * quint64(MicrosecondsPerSecond) + quint64(microseconds);
    return TMicroTime(sum);
}
} // namespace

DecodedDateTime DecodeDateTime(TDateTime DateTime)
{
    const double whole = std::trunc(DateTime);
    // The fraction is the time of day whatever the sign of the value.
    qint64 ms = qint64(std::nearbyint(std::abs(DateTime - whole) * MicroTime::MillisecondsPerDay));
    int day = int(whole);
    // A fraction of 0.999999999 rounds to 86'400'000 ms, so the day goes up by one and the time
    // becomes 00:00.
    if (ms >= MicroTime::MillisecondsPerDay) {
        ++day;
        ms -= MicroTime::MillisecondsPerDay;
    }
    return {day, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

TMicroTime DateTimeToMicroseconds(TDateTime DateTime)
{
    const DecodedDateTime decoded = DecodeDateTime(DateTime);
    // Counting from 2000-01-01: 36526.5 gives 43'200'000'000.
    return WrappingSum(qint64(decoded.Day) - MicroTime::EpochDay, 0, 0, 0,
                       qint64(decoded.Time.msecsSinceStartOfDay()) * 1000);
}

int MicrosecondsToDay(TMicroTime T)
{
    // T = 86'400'000'000 gives day 36527, which is 2000-01-02.
    return int(T / MicroTime::MicrosecondsPerDay + MicroTime::EpochDay);
}

double MicrosecondsToTimeOfDay(TMicroTime T)
{
    const TMicroTime rest = T - (T / MicroTime::MicrosecondsPerDay) * MicroTime::MicrosecondsPerDay;
    // The remainder within the day becomes a fraction of a day: 6 hours gives 0.25.
    return double(rest) / 1000 / 1000 / 86400;
}

TDateTime MicrosecondsToDateTime(TMicroTime T)
{
    return MicrosecondsToDay(T) + MicrosecondsToTimeOfDay(T);
}

TDateTime DurationToDateTime(TMicroTime D)
{
    // There is no epoch shift, so a duration of one day is 1.0.
    return double(D) / 1000 / 1000 / 86400;
}

TDateTime GetCurrentDateTime()
{
    // An empty hook function tests false, which falls through to the system clock.
    if (const DateTimeClock& clock = InstalledDateTimeClock())
        return clock();
    const QDateTime now = QDateTime::currentDateTime();
    return EncodeDateTime(now.date(), now.time());
}

TMicroTime GetCurrentMicroseconds()
{
    if (const MicrosecondClock& clock = InstalledMicrosecondClock())
        return clock();
    return DateTimeToMicroseconds(GetCurrentDateTime());
}

int GetRaceDay()
{
    // One reading of the clock, so that date and time of day belong together.
    const TDateTime now = GetCurrentDateTime();
    const double whole = std::trunc(now);
    const int day = int(whole);
    // Before 06:00 the race day is the previous date: 05:59 on day 45000 gives 44999.
    return (now - whole) * 24.0 < MicroTime::RaceDayBoundaryHours ? day - 1 : day;
}

qint64 RoundToMilliseconds(TMicroTime T)
{
    if (T == std::numeric_limits<TMicroTime>::max())
        return 0;
    // Split so that adding the half cannot overflow near the top of the range.
    if (T >= 0)
        return T / 1000 + (T % 1000 + 500) / 1000;
    return (T + 500) / 1000;
}

TMicroTime EncodeMicroseconds(int Year, int Month, int Day, int Hour, int Minute, int Second,
                              int Microseconds)
{
    qint64 days = Day;
    if (Year != 0 || Month != 0) {
        const QDate date(Year, Month, Day);
        // The date must be valid for QDate and lie in years 1 to 9999.
        if (Year < 1 || Year > 9999 || !date.isValid())
            throw Exception(QStringLiteral("Invalid argument to date encode"));
        days = qint64(DateToDay(date)) - MicroTime::EpochDay;
    }
    // The time parts are not range-checked but simply added, so Hour = 25 runs into the next day.
    return WrappingSum(days, Hour, Minute, Second, Microseconds);
}

QString DayToIsoText(int DayNumber)
{
    const QDate date = DayToDate(DayNumber);
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

int DateToDay(QDate date)
{
    return int(date.toJulianDay() - JulianDayOfDayZero);
}

QDate DayToDate(int DayNumber)
{
    return QDate::fromJulianDay(qint64(DayNumber) + JulianDayOfDayZero);
}

TDateTime EncodeDateTime(QDate date, QTime time)
{
    // The milliseconds of the time become the fraction of the day.
    return DateToDay(date) + double(time.msecsSinceStartOfDay()) / MicroTime::MillisecondsPerDay;
}

MicrosecondClock SetMicrosecondClock(MicrosecondClock clock)
{
    // The old hook is handed back so that a caller such as FixedClock can restore it.
    return std::exchange(InstalledMicrosecondClock(), std::move(clock));
}

DateTimeClock SetDateTimeClock(DateTimeClock clock)
{
    return std::exchange(InstalledDateTimeClock(), std::move(clock));
}
