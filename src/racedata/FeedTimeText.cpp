#include "racedata/FeedTimeText.h"

#include "foundation/IntegerText.h"
#include "foundation/LocaleSettings.h"
#include "foundation/TextCompare.h"
#include "foundation/TextFields.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
struct MonthWord
{
    QStringView Word;
    int Month;
};

// Looked up in this order, before the locale's names.
constexpr std::array<MonthWord, 14> monthWords = {{{u"jan", 1},
                                                   {u"feb", 2},
                                                   {u"mar", 3},
                                                   {u"apr", 4},
                                                   {u"mei", 5},
                                                   {u"may", 5},
                                                   {u"jun", 6},
                                                   {u"jul", 7},
                                                   {u"aug", 8},
                                                   {u"sep", 9},
                                                   {u"okt", 10},
                                                   {u"oct", 10},
                                                   {u"nov", 11},
                                                   {u"dec", 12}}};

// Every field of a time text is a 32-bit number and the milliseconds stay
// below 1000 in magnitude, so the sum of the parts cannot leave 64 bits.
constexpr qint64 Max32 = qint64(1) << 31;
static_assert(Max32 * MicroTime::MicrosecondsPerHour + Max32 * MicroTime::MicrosecondsPerMinute +
                      Max32 * MicroTime::MicrosecondsPerSecond + 1000 * 1000 <
                  std::numeric_limits<qint64>::max(),
              "feed time parts overflow 64 bits");

// 1000 div 10^digits: tenths, hundredths or milliseconds; 0 from four digits.
int MillisecondsPerFractionUnit(qsizetype digits)
{
    constexpr std::array<int, 4> units = {1000, 100, 10, 1};
    return digits < qsizetype(units.size()) ? units[std::size_t(digits)] : 0;
}

// 0 when the month word is neither one of the feed's nor a short month name.
int MonthOfWord(QStringView word)
{
    for (const MonthWord& entry : monthWords) {
        if (IsSameText(word, entry.Word))
            return entry.Month;
    }
    const auto& names = CurrentLocaleSettings().ShortMonthNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (IsSameText(word, names[i]))
            return int(i) + 1;
    }
    return 0;
}

int FullYear(int year)
{
    if (year < 20)
        return year + 2000;
    if (year < 100)
        return year + 1900;
    return year;
}

QDate Today()
{
    return DayToDate(int(std::trunc(GetCurrentDateTime())));
}

// A time field by the shared integer rule; plain short digit runs, nearly every
// field the feed sends, are read directly with the same result.
int FieldNumber(QStringView field)
{
    constexpr qsizetype MaxPlainDigits = 9; // always within 32 bits
    if (field.isEmpty() || field.size() > MaxPlainDigits)
        return TextToIntDef(field, 0);
    int value = 0;
    for (const QChar c : field) {
        if (c < u'0' || c > u'9')
            return TextToIntDef(field, 0);
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

TMicroTime SaturatingAdd(TMicroTime a, TMicroTime b)
{
    constexpr TMicroTime max = std::numeric_limits<TMicroTime>::max();
    constexpr TMicroTime min = std::numeric_limits<TMicroTime>::min();
    if (b > 0 && a > max - b)
        return max;
    if (b < 0 && a < min - b)
        return min;
    return a + b;
}
} // namespace

FeedTimeParts ParseFeedTime(QStringView Text)
{
    // The first three fields at ":", as SplitToStrings would cut them, read in
    // place: every status, standing and passing record carries time texts.
    std::array<QStringView, 3> fields;
    std::size_t count = 0;
    for (auto start = Text.begin(); count < fields.size();) {
        const auto colon = std::find(start, Text.end(), u':');
        fields[count++] = QStringView(start, colon);
        if (colon == Text.end())
            break;
        start = colon + 1;
    }
    FeedTimeParts parts;
    if (count > 0)
        parts.Hours = FieldNumber(fields[0]);
    if (count > 1)
        parts.Minutes = FieldNumber(fields[1]);
    if (count > 2) {
        const QStringView seconds = fields[2];
        const auto dot = std::find(seconds.begin(), seconds.end(), u'.');
        if (dot == seconds.end()) {
            parts.Seconds = FieldNumber(seconds);
        } else {
            parts.Seconds = FieldNumber(QStringView(seconds.begin(), dot));
            const QStringView fraction(dot + 1, seconds.end());
            if (const int unit = MillisecondsPerFractionUnit(fraction.size()))
                parts.Milliseconds = unit * FieldNumber(fraction);
        }
    }
    return parts;
}

TMicroTime FeedTimeToMicroseconds(QStringView Text)
{
    const FeedTimeParts t = ParseFeedTime(Text);
    const bool noTime = (t.Hours == 59 && t.Minutes == 59 && t.Seconds == 59) ||
                        (t.Minutes == 59 && t.Seconds == 59 && t.Milliseconds == 999);
    if (noTime)
        return 0;
    return t.Hours * MicroTime::MicrosecondsPerHour + t.Minutes * MicroTime::MicrosecondsPerMinute +
           t.Seconds * MicroTime::MicrosecondsPerSecond + t.Milliseconds * qint64(1000);
}

TMicroTime FeedTimeOfDayToMicroseconds(QStringView Text, TMicroTime Base)
{
    return SaturatingAdd(FeedTimeToMicroseconds(Text), Base);
}

QDate ParseFeedDate(QStringView Text)
{
    QStringList fields;
    SplitToStrings(Text, fields, u" ", false);
    if (fields.size() != 3)
        return Today();
    const int day = TextToIntDef(fields[0], 0);
    const int month = MonthOfWord(fields[1]);
    const int year = FullYear(TextToIntDef(fields[2], 0));
    // The range of years is that of EncodeMicroseconds, which must not raise here.
    if (day < 1 || day > 31 || month < 1 || year < 1 || year > 9999)
        return Today();
    const QDate date(year, month, day);
    return date.isValid() ? date : Today();
}

TMicroTime FeedDateTimeToMicroseconds(QStringView TimeText, QStringView DateText)
{
    const FeedTimeParts t = ParseFeedTime(TimeText);
    const QDate date = ParseFeedDate(DateText);
    return EncodeMicroseconds(date.year(), date.month(), date.day(), t.Hours, t.Minutes, t.Seconds,
                              t.Milliseconds * 1000);
}
