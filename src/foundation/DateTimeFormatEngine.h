#pragma once

#include "foundation/LocaleSettings.h"
#include "foundation/MicroTime.h"
#include "foundation/Utf8LimitedText.h"

#include <QStringView>

#include <optional>

// Whether "b"/"bb" are the hours that include whole days, or plain letters as
// in the runtime's general formatter.
enum class TotalHoursToken { On, Off };

// Formats one date-time value by format strings of the runtime's date-time
// tokens, plus "b"/"bb" for hours that include whole days. Locale formats that
// tokens refer to run one level deeper, and never more than two levels deep.
class DateTimeFormatEngine
{
public:
    static constexpr qsizetype MaxBytes = 256;

    DateTimeFormatEngine(TDateTime DateTime, const LocaleSettings& Locale,
                         TotalHoursToken TotalHours = TotalHoursToken::On);

    void AppendFormattedDateTime(QStringView Format);
    QString TakeText() { return output.Take(); }

private:
    struct LevelState
    {
        bool TwelveHour = false;
        char16_t LastLetter = u' ';
    };

    qsizetype AppendNext(QStringView format, qsizetype at, LevelState& level);
    qsizetype AppendAForm(QStringView rest, LevelState& level);
    qsizetype AppendQuoted(QStringView rest);
    void AppendMonth(qsizetype count);
    void AppendDay(qsizetype count);
    void AppendHour(qsizetype count, bool twelveHour);
    void AppendTotalHours(qsizetype count);
    void AppendEraYear(qsizetype count);
    void AppendEraName(qsizetype count);
    void AppendDateAndTime();
    void AppendNumber(qint64 value, qsizetype minDigits);

    const DecodedDateTime& Decoded();
    QTime Time() { return Decoded().Time; }
    QDate Date();
    int WeekdayIndex() { return Date().dayOfWeek() % 7; } // Sunday = 0
    const LocaleSettings::Era* EraOfDate();

    TDateTime dateTime;
    const LocaleSettings& locale;
    TotalHoursToken totalHours;
    Utf8LimitedText output{MaxBytes};
    int nestingLevel = 0;
    std::optional<DecodedDateTime> decoded;
    std::optional<QDate> date;
};
