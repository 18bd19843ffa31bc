/*
 * Freezes the clock: both clock hooks are replaced with lambdas that read this object's Now, and
 * the saved hooks are restored on destruction. Now counts microseconds from 2000-01-01 and is
 * built from the date and time fields of a QDateTime.
 */
#include "foundation/FixedClock.h"

#include "platform/Exception.h"

#include <QTimeZone>

FixedClock::FixedClock(const QDateTime& now)
{
    // Set runs first, so if it throws, the hooks are never replaced.
    Set(now);
    // The hooks capture this; the destructor puts the previous ones back before the object is
    // gone.
    previousMicrosecondClock = SetMicrosecondClock([this] { return Now; });
    previousDateTimeClock = SetDateTimeClock([this] { return MicrosecondsToDateTime(Now); });
}

FixedClock::~FixedClock()
{
    SetMicrosecondClock(std::move(previousMicrosecondClock));
    SetDateTimeClock(std::move(previousDateTimeClock));
}

std::optional<QDateTime> FixedClock::Parse(QStringView text, QString* error)
{
    // Date and time are read apart so that a local daylight-saving gap cannot
    // reject a wall-clock time.
    const QDate date = QDate::fromString(text.left(10).toString(), u"yyyy-MM-dd");
    const QTime time = QTime::fromString(text.mid(11).toString(), u"hh:mm:ss.zzz");
    // The length check rejects extra or missing characters even when both parts parse.
    if (text.size() != 23 || text[10] != u' ' || !date.isValid() || !time.isValid()) {
        if (error)
            *error = u"not a time of the form YYYY-MM-DD hh:mm:ss.zzz: " % text;
        return std::nullopt;
    }
    // UTC serves only as a zone without offsets; Set reads just the date and time fields.
    return QDateTime(date, time, QTimeZone::utc());
}

void FixedClock::Set(const QDateTime& now)
{
    if (!now.isValid())
        throw Exception(QStringLiteral("Invalid fixed clock time"));
    const QTime time = now.time();
    // The QDateTime carries milliseconds, scaled here by 1000, so finer precision never appears.
    Now = EncodeMicroseconds(now.date().year(), now.date().month(), now.date().day(), time.hour(),
                             time.minute(), time.second(), time.msec() * 1000);
}

void FixedClock::Advance(TMicroTime microseconds)
{
    Now += microseconds;
}
