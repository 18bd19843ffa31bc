/*
 * Walks a format string once from left to right and appends each token's text to a byte-limited
 * output. A token is a run of one repeated letter, and the run length picks its form. Tokens that
 * stand for locale formats (t, tt, ddddd, dddddd, c) call AppendFormattedDateTime again one level
 * deeper, with a fresh LevelState. The value is decoded once on first need and cached, so every
 * token reads the same day and time. Building stops as soon as the output reports full.
 */
#include "foundation/DateTimeFormatEngine.h"

#include <algorithm>

namespace {
// The top call runs at level 1 and a locale format expands at level 2; a token inside it that
// would reach a third level appends nothing.
constexpr int MaxNestingLevel = 2;

char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool IsAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Counts how often the character at "at" repeats from there on; "yyyy" at 0 gives 4.
qsizetype RunLength(QStringView text, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < text.size() && text[end] == text[at])
        ++end;
    return end - at;
}

bool StartsWithAmPm(QStringView text)
{
    return text.startsWith(u"am/pm", Qt::CaseInsensitive) ||
           text.startsWith(u"a/p", Qt::CaseInsensitive) ||
           text.startsWith(u"ampm", Qt::CaseInsensitive);
}

// An hour is on the 12-hour clock when an am/pm form follows it before the next
// hour token; the first "a" outside quotes decides.
bool AmPmFollows(QStringView rest)
{
    bool quoted = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char16_t c = rest[i].unicode();
        const char16_t upper = AsciiUpper(c);
        // Another hour token ends the search, so in "hh:nn hh am/pm" only the second hour is on
        // the 12-hour clock.
        if (upper == u'H')
            return false;
        // Both kinds of quote mark toggle one flag, so an "a" inside either quoting is not taken
        // as am/pm.
        if (c == u'"' || c == u'\'')
            quoted = !quoted;
        else if (upper == u'A' && !quoted)
            return StartsWithAmPm(rest.sliced(i));
    }
    return false;
}
} // namespace

DateTimeFormatEngine::DateTimeFormatEngine(TDateTime DateTime, const LocaleSettings& Locale,
                                           TotalHoursToken TotalHours)
    : dateTime(DateTime)
    , locale(Locale)
    , totalHours(TotalHours)
{}

void DateTimeFormatEngine::AppendFormattedDateTime(QStringView Format)
{
    if (Format.isEmpty() || nestingLevel >= MaxNestingLevel)
        return;
    ++nestingLevel;
    LevelState level;
    qsizetype at = 0;
    // Each AppendNext returns at least 1, the characters it consumed, so the loop always advances.
    while (at < Format.size() && !output.IsFull())
        at += AppendNext(Format, at, level);
    --nestingLevel;
}

qsizetype DateTimeFormatEngine::AppendNext(QStringView format, qsizetype at, LevelState& level)
{
    const QChar c = format[at];
    // A surrogate pair is copied whole and clears LastLetter, so an "m" after it is a month again.
    if (c.isHighSurrogate() && at + 1 < format.size() && format[at + 1].isLowSurrogate()) {
        output.Append(format.sliced(at, 2));
        level.LastLetter = u' ';
        return 2;
    }
    const bool totalHoursOn = totalHours == TotalHoursToken::On;
    char16_t token = AsciiUpper(c.unicode());
    if (IsAsciiUpper(token)) {
        // An "m" right after an hour letter, or after "b" when total hours are on, means minutes
        // and becomes "n". Non-letters leave LastLetter alone, so in "h:mm" the ":" does not break
        // the link.
        if (token == u'M' &&
            (level.LastLetter == u'H' || (level.LastLetter == u'B' && totalHoursOn)))
            token = u'N';
        level.LastLetter = token;
    }
    const qsizetype count = RunLength(format, at);
    switch (token) {
    case u'Y':
        // One or two y give the last two digits, three or more the full year padded to four: 2024
        // gives "24" or "2024".
        if (count <= 2)
            AppendNumber(Date().year() % 100, 2);
        else
            AppendNumber(Date().year(), 4);
        return count;
    case u'M':
        AppendMonth(count);
        return count;
    case u'D':
        AppendDay(count);
        return count;
    case u'E':
        AppendEraYear(count);
        return count;
    case u'G':
        AppendEraName(count);
        return count;
    case u'H':
        // The hour is on the 12-hour clock when an am/pm form was already shown on this level, or
        // one follows before the next hour.
        AppendHour(count, level.TwelveHour || AmPmFollows(format.sliced(at + count)));
        return count;
    case u'B':
        // With total hours off, "b" is copied one character at a time, so "bb" stays "bb".
        if (!totalHoursOn) {
            output.Append(c);
            return 1;
        }
        AppendTotalHours(count);
        return count;
    case u'N':
        AppendNumber(Time().minute(), count == 1 ? 1 : 2);
        return count;
    case u'S':
        AppendNumber(Time().second(), count == 1 ? 1 : 2);
        return count;
    case u'Z':
        // Milliseconds take at most three places; "zzzz" still consumes all four letters.
        AppendNumber(Time().msec(), std::min<qsizetype>(count, 3));
        return count;
    case u'T':
        AppendFormattedDateTime(count == 1 ? locale.ShortTimeFormat : locale.LongTimeFormat);
        return count;
    case u'C':
        AppendDateAndTime();
        return count;
    case u'A':
        // The a-forms are matched on the text from here, not on the run length, and each returns
        // how much it used.
        return AppendAForm(format.sliced(at), level);
    case u'/':
        output.Append(locale.DateSeparator);
        return 1;
    case u':':
        output.Append(locale.TimeSeparator);
        return 1;
    case u'"':
    case u'\'':
        return AppendQuoted(format.sliced(at));
    default:
        output.Append(c);
        return 1;
    }
}

qsizetype DateTimeFormatEngine::AppendAForm(QStringView rest, LevelState& level)
{
    const auto beforeNoon = [this] { return Time().hour() < 12; };
    if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
        // The letter case of the format is kept: "AM/PM" gives "AM" or "PM", "am/pm" gives "am" or
        // "pm".
        output.Append(beforeNoon() ? rest.first(2) : rest.sliced(3, 2));
        level.TwelveHour = true;
        return 5;
    }
    if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
        output.Append(beforeNoon() ? rest[0] : rest[2]);
        level.TwelveHour = true;
        return 3;
    }
    if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
        output.Append(beforeNoon() ? locale.TimeAMString : locale.TimePMString);
        level.TwelveHour = true;
        return 4;
    }
    // Weekday names do not switch the hour to the 12-hour clock.
    if (rest.startsWith(u"aaaa", Qt::CaseInsensitive)) {
        output.Append(locale.LongDayNames[WeekdayIndex()]);
        return 4;
    }
    if (rest.startsWith(u"aaa", Qt::CaseInsensitive)) {
        output.Append(locale.ShortDayNames[WeekdayIndex()]);
        return 3;
    }
    // A lone "a" that starts no form is copied as it stands.
    output.Append(rest[0]);
    return 1;
}

qsizetype DateTimeFormatEngine::AppendQuoted(QStringView rest)
{
    // The closing mark must match the opening one, and the text between is copied with no token
    // meaning; an unclosed quote copies the rest of the format.
    const qsizetype close = rest.indexOf(rest[0], 1);
    if (close < 0) {
        output.Append(rest.sliced(1));
        return rest.size();
    }
    output.Append(rest.sliced(1, close - 1));
    return close + 1;
}

void DateTimeFormatEngine::AppendMonth(qsizetype count)
{
    const int month = Date().month();
    // "m" and "mm" give the number, "mmm" the short name, four or more the long name.
    if (count <= 2)
        AppendNumber(month, count);
    else if (count == 3)
        output.Append(locale.ShortMonthNames[month - 1]);
    else
        output.Append(locale.LongMonthNames[month - 1]);
}

void DateTimeFormatEngine::AppendDay(qsizetype count)
{
    // One or two d give the day number, three and four the weekday names, five the short date
    // format, six or more the long date format.
    switch (count) {
    case 1:
    case 2:
        AppendNumber(Date().day(), count);
        break;
    case 3:
        output.Append(locale.ShortDayNames[WeekdayIndex()]);
        break;
    case 4:
        output.Append(locale.LongDayNames[WeekdayIndex()]);
        break;
    case 5:
        AppendFormattedDateTime(locale.ShortDateFormat);
        break;
    default:
        AppendFormattedDateTime(locale.LongDateFormat);
        break;
    }
}

void DateTimeFormatEngine::AppendHour(qsizetype count, bool twelveHour)
{
    int hour = Time().hour();
    // On the 12-hour clock midnight shows as 12 and 13 to 23 as 1 to 11; noon stays 12.
    if (twelveHour && hour == 0)
        hour = 12;
    else if (twelveHour && hour > 12)
        hour -= 12;
    AppendNumber(hour, count == 1 ? 1 : 2);
}

void DateTimeFormatEngine::AppendTotalHours(qsizetype count)
{
    // A 16-bit count, as in the runtime's time record: beyond 65535 hours it wraps.
    const auto hours = quint16(Time().hour() + 24 * qint64(Decoded().Day));
    // Day 1 at 02:00 gives 26.
    AppendNumber(hours, count == 1 ? 1 : 2);
}

// Without an alternative calendar (or before its first era) the era year is
// the Gregorian year and the era name is empty.
void DateTimeFormatEngine::AppendEraYear(qsizetype count)
{
    const LocaleSettings::Era* era = EraOfDate();
    // With an era starting 2019-05-01, the date 2020-03-01 is era year 2020 - 2019 + 1 = 2.
    const int year = era ? Date().year() - era->Start.year() + 1 : Date().year();
    // "e" pads to one place, "ee" to two, three or more to four.
    AppendNumber(year, count == 1 ? 1 : count == 2 ? 2 : 4);
}

void DateTimeFormatEngine::AppendEraName(qsizetype count)
{
    if (const LocaleSettings::Era* era = EraOfDate())
        output.Append(count == 1 ? era->ShortName : era->Name);
}

void DateTimeFormatEngine::AppendDateAndTime()
{
    AppendFormattedDateTime(locale.ShortDateFormat);
    const QTime time = Time();
    // Only a time of exactly midnight to the second is left out; milliseconds do not count.
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        output.Append(u' ');
        AppendFormattedDateTime(locale.LongTimeFormat);
    }
}

// At least minDigits digits, zero-padded, never cut (like "%.*d").
void DateTimeFormatEngine::AppendNumber(qint64 value, qsizetype minDigits)
{
    char16_t buffer[24];
    char16_t* const end = std::end(buffer);
    char16_t* first = end;
    // Negating through unsigned keeps the smallest qint64 from overflowing.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (end - first < minDigits)
        *--first = u'0';
    if (value < 0)
        *--first = u'-';
    output.Append(QStringView(first, end));
}

const DecodedDateTime& DateTimeFormatEngine::Decoded()
{
    // Decoding runs once per engine; nested levels and later tokens reuse it.
    if (!decoded)
        decoded = DecodeDateTime(dateTime);
    return *decoded;
}

QDate DateTimeFormatEngine::Date()
{
    if (!date)
        date = DayToDate(Decoded().Day);
    return *date;
}

const LocaleSettings::Era* DateTimeFormatEngine::EraOfDate()
{
    const QDate day = Date();
    // Eras are oldest first, so the era is the last one whose Start is not after the day; a day
    // before the first era, or an empty list, gives null.
    const auto after =
        std::find_if(locale.Eras.cbegin(), locale.Eras.cend(),
                     [day](const LocaleSettings::Era& era) { return era.Start > day; });
    return after == locale.Eras.cbegin() ? nullptr : &*std::prev(after);
}
