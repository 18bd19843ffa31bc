/*
 * Turns microsecond times, durations and date-time values into text. FormatDuration builds its
 * fixed forms itself from the magnitude rounded to milliseconds, with the sign put back in front.
 * The other functions hand a date-time value to a DateTimeFormatEngine, and differ only in whether
 * "b" counts total hours.
 */
#include "foundation/DateTimeFormat.h"

#include "foundation/DateTimeFormatEngine.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
QString FormatWithEngine(QStringView Format, TDateTime DateTime, const LocaleSettings& Locale,
                         TotalHoursToken TotalHours)
{
    DateTimeFormatEngine engine(DateTime, Locale, TotalHours);
    // An empty format would append nothing, so "C" is used: the short date, then the long time
    // when the time is not midnight.
    engine.AppendFormattedDateTime(Format.isEmpty() ? QStringView(u"C") : Format);
    return engine.TakeText();
}
} // namespace

QString FormatDuration(TMicroTime T)
{
    const bool negative = T < 0;
    // The smallest value has no positive twin; one microsecond less rounds alike.
    const TMicroTime magnitude =
        negative ? -std::max(T, -std::numeric_limits<TMicroTime>::max()) : T;
    // For T = -5'042'499 the magnitude 5'042'499 rounds to 5042 ms, so h and m are 0 and the text
    // is "-5.042".
    const qint64 ms = RoundToMilliseconds(magnitude);
    // The last branch is reached only when days and h are both nonzero: 90'000'000 ms is day 1 and
    // hour 1, giving "2000-01-02 - 01:00:00.000".
    const qint64 days = ms / MicroTime::MillisecondsPerDay;
    const int rest = int(ms % MicroTime::MillisecondsPerDay);
    const int h = rest / 3'600'000;
    const int m = rest / 60'000 % 60;
    const int s = rest / 1000 % 60;
    const int f = rest % 1000;
    const char* const sign = negative ? "-" : "";

    char buffer[48];
    int length = 0;
    // Leading zero units are dropped: 65'042 ms has h = 0 and m = 1, and gives " 1:05.042" with
    // the minute space-padded to two places.
    if (h == 0 && m == 0)
        length = std::snprintf(buffer, sizeof buffer, "%s%d.%.3d", sign, s, f);
    else if (h == 0)
        length = std::snprintf(buffer, sizeof buffer, "%s%2d:%.2d.%.3d", sign, m, s, f);
    else if (days == 0)
        length = std::snprintf(buffer, sizeof buffer, "%s%.2d:%.2d:%.2d.%.3d", sign, h, m, s, f);
    else
        return QLatin1StringView(sign) % DayToIsoText(int(days + MicroTime::EpochDay)) %
               QString::asprintf(" - %.2d:%.2d:%.2d.%.3d", h, m, s, f);
    return QString::fromLatin1(buffer, length);
}

QString FormatTime(QStringView Format, TMicroTime T)
{
    return DateTimeToText(Format, MicrosecondsToDateTime(T));
}

QString FormatDurationAs(QStringView Format, TMicroTime D)
{
    // A duration becomes a day count from day zero, so one day and two hours is about 1.0833 and
    // "b" shows 26.
    return DateTimeToText(Format, DurationToDateTime(D));
}

QString DateTimeToText(QStringView Format, TDateTime DateTime, const LocaleSettings& Locale)
{
    return FormatWithEngine(Format, DateTime, Locale, TotalHoursToken::On);
}

QString GeneralDateTimeToText(QStringView Format, TDateTime DateTime, const LocaleSettings& Locale)
{
    return FormatWithEngine(Format, DateTime, Locale, TotalHoursToken::Off);
}
