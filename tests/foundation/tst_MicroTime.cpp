/*
 * Checks conversions between microsecond times counted from 2000-01-01 and day-based doubles,
 * whose integer part counts days from 1899-12-30 and whose fraction is the time of day. It also
 * checks the clock hooks that the current time is read through. A FixedClock replaces both the
 * microsecond and the date-time clock while it lives and puts back the previous ones when
 * destroyed, so clocks nest. SetDateTimeClock and SetMicrosecondClock swap a single hook and
 * return the old one, which the caller must set back.
 */
#include "foundation/FixedClock.h"
#include "foundation/MicroTime.h"
#include "platform/Exception.h"

#include <QTest>

#include <limits>

namespace {
// Unit sizes in microseconds for writing expected values.
constexpr TMicroTime Hour = MicroTime::MicrosecondsPerHour;
constexpr TMicroTime Day = MicroTime::MicrosecondsPerDay;

QDateTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}
} // namespace

class tst_MicroTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateTimeToMicroseconds_data()
    {
        QTest::addColumn<double>("dateTime");
        QTest::addColumn<TMicroTime>("expected");
        // EpochDay is the day number of 2000-01-01, where microsecond time 0 falls.
        const double y2k = MicroTime::EpochDay;
        QTest::newRow("epoch") << y2k << TMicroTime(0);
        QTest::newRow("evening before epoch") << y2k - 0.25 << -6 * Hour;
        // The time of day is rounded to the millisecond before it is split.
        QTest::newRow("sub-millisecond rounds") << y2k + (13 * 3600 + 45 * 60 + 10.1236) / 86400
                                                << 13 * Hour + 45 * 60'000'000LL + 10'124'000;
        // A value 0.4 ms short of the next midnight rounds up to exactly one Day.
        QTest::newRow("rounds up to next midnight") << y2k + 1 - 0.0004 / 86400 << Day;
        QTest::newRow("a later year") << y2k + 366 + 0.5 << 366 * Day + 12 * Hour;
    }
    void dateTimeToMicroseconds()
    {
        QFETCH(double, dateTime);
        QFETCH(TMicroTime, expected);
        QCOMPARE(DateTimeToMicroseconds(dateTime), expected);
    }

    // Only whole-millisecond values are expected back unchanged, since the double form is rounded
    // to the millisecond.
    void millisecondTimesSurviveTheRoundTrip_data()
    {
        QTest::addColumn<TMicroTime>("t");
        QTest::newRow("zero") << TMicroTime(0);
        QTest::newRow("race time") << 2 * Hour + 3'004'000;
        QTest::newRow("one ms before epoch") << TMicroTime(-1000);
        QTest::newRow("days before epoch") << -3 * Day - 5 * Hour - 1000;
        QTest::newRow("years after epoch")
            << 9000 * Day + 23 * Hour + 59 * 60'000'000LL + 59'999'000;
    }
    void millisecondTimesSurviveTheRoundTrip()
    {
        QFETCH(TMicroTime, t);
        QCOMPARE(DateTimeToMicroseconds(MicrosecondsToDateTime(t)), t);
    }

    // A microsecond time is split toward zero: -1 µs keeps day EpochDay with a time of day of
    // minus one microsecond in days, so the combined double lies just below EpochDay.
    void negativeTimesTruncateTowardZero()
    {
        QCOMPARE(MicrosecondsToDay(-1), MicroTime::EpochDay);
        QVERIFY(qAbs(MicrosecondsToTimeOfDay(-1) + 1.0 / 86'400'000'000.0) < 1e-24);
        QVERIFY(MicrosecondsToDateTime(-1) < MicroTime::EpochDay);
        // Only after a full day back does the day number drop, so -Day - 1 gives EpochDay - 1.
        QCOMPARE(MicrosecondsToDay(-Day - 1), MicroTime::EpochDay - 1);
        QCOMPARE(MicrosecondsToDay(Day), MicroTime::EpochDay + 1);
        QCOMPARE(MicrosecondsToTimeOfDay(Day + 6 * Hour), 0.25);
    }

    // A duration is converted without the epoch offset: 90'000'000'000 µs is 25 hours, or 1 + 1/24
    // days.
    void durationCountsDays()
    {
        QVERIFY(qAbs(DurationToDateTime(90'000'000'000) - (1.0 + 1.0 / 24)) < 1e-12);
        QCOMPARE(DurationToDateTime(-Day / 2), -0.5);
    }

    // The small rows match adding 500 and dividing by 1000 with truncation toward zero: 1499 gives
    // 1, 1500 gives 2, -1400 gives 0 and -1500 gives -1000 / 1000 = -1.
    void roundToMilliseconds_data()
    {
        QTest::addColumn<TMicroTime>("t");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("below half") << TMicroTime(1499) << qint64(1);
        QTest::newRow("half") << TMicroTime(1500) << qint64(2);
        QTest::newRow("negative small") << TMicroTime(-1400) << qint64(0);
        QTest::newRow("negative large") << TMicroTime(-1600) << qint64(-1);
        QTest::newRow("negative half") << TMicroTime(-1500) << qint64(-1);
        QTest::newRow("largest value") << std::numeric_limits<TMicroTime>::max() << qint64(0);
        QTest::newRow("just below largest")
            << std::numeric_limits<TMicroTime>::max() - 1 << qint64(9'223'372'036'854'776);
        QTest::newRow("smallest value")
            << std::numeric_limits<TMicroTime>::min() << qint64(-9'223'372'036'854'775);
    }
    void roundToMilliseconds()
    {
        QFETCH(TMicroTime, t);
        QFETCH(qint64, expected);
        QCOMPARE(RoundToMilliseconds(t), expected);
    }

    // With year and month 0, the day field is a plain day count from 2000-01-01.
    void encodeMicroseconds_data()
    {
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<TMicroTime>("expected");
        QTest::newRow("day count") << QList<int>{0, 0, 1, 0, 0, 0, 0} << Day;
        QTest::newRow("negative day count") << QList<int>{0, 0, -2, 0, 0, 0, 0} << -2 * Day;
        QTest::newRow("calendar date")
            << QList<int>{2000, 1, 1, 1, 2, 3, 4000} << TMicroTime(3'723'004'000);
        QTest::newRow("leap day") << QList<int>{2000, 2, 29, 0, 0, 0, 0} << 59 * Day;
        QTest::newRow("before epoch") << QList<int>{1999, 12, 31, 18, 0, 0, 0} << -6 * Hour;
        // Fields are added without range checks, so negative parts subtract: 2000-01-02 minus one
        // hour and one microsecond gives Day - Hour - 1.
        QTest::newRow("negative parts keep their sign")
            << QList<int>{2000, 1, 2, -1, 0, 0, -1} << Day - Hour - 1;
        // 100'000 hours is accepted and simply scaled.
        QTest::newRow("hours beyond a day")
            << QList<int>{0, 0, 0, 100'000, 0, 0, 0} << 100'000 * Hour;
    }
    void encodeMicroseconds()
    {
        QFETCH(QList<int>, parts);
        QFETCH(TMicroTime, expected);
        QCOMPARE(EncodeMicroseconds(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                                    parts[6]),
                 expected);
    }

    // Each date here must be rejected: an impossible calendar date, month 0 with a year, year 0
    // with a month, or year 10000.
    void encodeMicrosecondsRejectsImpossibleDates_data()
    {
        QTest::addColumn<QList<int>>("date");
        QTest::newRow("no leap day") << QList<int>{2023, 2, 29};
        QTest::newRow("month 13") << QList<int>{2024, 13, 1};
        QTest::newRow("day 0") << QList<int>{2024, 5, 0};
        QTest::newRow("month 0 with a year") << QList<int>{2024, 0, 5};
        QTest::newRow("year 0 with a month") << QList<int>{0, 5, 1};
        QTest::newRow("year 10000") << QList<int>{10000, 1, 1};
    }
    void encodeMicrosecondsRejectsImpossibleDates()
    {
        QFETCH(QList<int>, date);
        // Returning normally fails the row; only the date encode Exception with this message
        // passes.
        try {
            EncodeMicroseconds(date[0], date[1], date[2], 0, 0, 0, 0);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(e.GetMessage(), QStringLiteral("Invalid argument to date encode"));
        }
    }

    void dayToIsoText_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("expected");
        // Day numbers count from 1899-12-30 as day 0; negative numbers reach year 1, which is
        // padded to four digits.
        QTest::newRow("epoch") << 36526 << QStringLiteral("2000-01-01");
        QTest::newRow("after a leap year") << 36526 + 366 << QStringLiteral("2001-01-01");
        QTest::newRow("day zero") << 0 << QStringLiteral("1899-12-30");
        QTest::newRow("small year padded") << -693593 << QStringLiteral("0001-01-01");
    }
    void dayToIsoText()
    {
        QFETCH(int, day);
        QFETCH(QString, expected);
        QCOMPARE(DayToIsoText(day), expected);
    }

    void decodeCarriesMidnightIntoNextDay()
    {
        // A value 0.1 ms short of day 101 rounds to the millisecond and carries into that day at
        // 00:00.
        const DecodedDateTime decoded = DecodeDateTime(100 + 1 - 0.0001 / 86400);
        QCOMPARE(decoded.Day, 101);
        QCOMPARE(decoded.Time, QTime(0, 0));
        // A negative value still holds its time of day in the fraction.
        const DecodedDateTime negative = DecodeDateTime(-1.25);
        // -1.25 is day -1 plus a quarter of a day, which is 06:00.
        QCOMPARE(negative.Day, -1);
        QCOMPARE(negative.Time, QTime(6, 0));
    }

    // GetRaceDay reads the current clock and counts any time before 06:00 as part of the previous
    // day.
    void raceDayTurnsAtSixInTheMorning_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("daysBack");
        QTest::newRow("midnight") << QTime(0, 0) << 1;
        QTest::newRow("05:59:59.999") << QTime(5, 59, 59, 999) << 1;
        QTest::newRow("06:00:00") << QTime(6, 0) << 0;
        QTest::newRow("23:59:59") << QTime(23, 59, 59) << 0;
    }
    void raceDayTurnsAtSixInTheMorning()
    {
        QFETCH(QTime, time);
        QFETCH(int, daysBack);
        const QDate date(2024, 3, 1);
        FixedClock clock(QDateTime(date, time));
        QCOMPARE(GetRaceDay(), DateToDay(date) - daysBack);
    }

    void fixedClockDrivesBothHooks()
    {
        // The fixed time feeds both hooks, so both report the same microsecond value.
        FixedClock clock(At(2024, 5, 1, 13, 45, 10, 123));
        const TMicroTime expected = EncodeMicroseconds(2024, 5, 1, 13, 45, 10, 123'000);
        QCOMPARE(GetCurrentMicroseconds(), expected);
        QCOMPARE(DateTimeToMicroseconds(GetCurrentDateTime()), expected);
        QCOMPARE(clock.Microseconds(), expected);

        // Advance moves both hooks, but the date-time double keeps only milliseconds, so the extra
        // 600 µs reads back as 1000 µs.
        clock.Advance(2 * Hour + 600);
        QCOMPARE(GetCurrentMicroseconds(), expected + 2 * Hour + 600);
        QCOMPARE(DateTimeToMicroseconds(GetCurrentDateTime()), expected + 2 * Hour + 1000);

        // Set jumps to a new moment; one hour before 2000-01-01 is -Hour.
        clock.Set(At(1999, 12, 31, 23, 0, 0));
        QCOMPARE(GetCurrentMicroseconds(), -Hour);
        QCOMPARE(DecodeDateTime(GetCurrentDateTime()).Time, QTime(23, 0));
    }

    // Destroying the inner clock brings back the outer one, and destroying the outer one brings
    // back the system clock.
    void fixedClocksNestAndRestore()
    {
        const TMicroTime outerTime = EncodeMicroseconds(2001, 1, 1, 0, 0, 0, 0);
        {
            FixedClock outer(At(2001, 1, 1, 0, 0, 0));
            {
                FixedClock inner(At(2002, 1, 1, 0, 0, 0));
                QVERIFY(GetCurrentMicroseconds() > outerTime);
            }
            QCOMPARE(GetCurrentMicroseconds(), outerTime);
            QCOMPARE(DateTimeToMicroseconds(GetCurrentDateTime()), outerTime);
        }
        // The system clock is back: it is far past the fixed times.
        QVERIFY(GetCurrentMicroseconds() > EncodeMicroseconds(2020, 1, 1, 0, 0, 0, 0));
        QVERIFY(GetCurrentDateTime() > EncodeDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }

    void microsecondsFollowTheDateTimeClockAlone()
    {
        // With only the date-time clock replaced, GetCurrentMicroseconds is derived from it, down
        // to the 6 ms.
        const DateTimeClock previous =
            SetDateTimeClock([] { return EncodeDateTime(QDate(2000, 1, 2), QTime(3, 4, 5, 6)); });
        QCOMPARE(GetCurrentMicroseconds(), Day + 3 * Hour + 4 * 60'000'000LL + 5'006'000);
        // A microsecond clock set on top takes over; the hooks are then put back in reverse order.
        const MicrosecondClock previousMicro = SetMicrosecondClock([] { return TMicroTime(42); });
        QCOMPARE(GetCurrentMicroseconds(), TMicroTime(42));
        SetMicrosecondClock(previousMicro);
        SetDateTimeClock(previous);
    }

    void parseNowText()
    {
        // Parse accepts exactly year-month-day, a space, and hours, minutes, seconds and
        // milliseconds.
        const std::optional<QDateTime> parsed = FixedClock::Parse(u"2024-03-31 02:30:00.250");
        QVERIFY(parsed.has_value());
        QCOMPARE(parsed->date(), QDate(2024, 3, 31));
        QCOMPARE(parsed->time(), QTime(2, 30, 0, 250));
        FixedClock clock(*parsed);
        QCOMPARE(GetCurrentMicroseconds(), EncodeMicroseconds(2024, 3, 31, 2, 30, 0, 250'000));
    }

    // Each row must fail to parse: missing milliseconds, a T, a two-digit year, trailing text, or
    // an impossible date or time.
    void parseRejectsBadText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("no milliseconds") << QStringLiteral("2024-03-31 02:30:00");
        QTest::newRow("T separator") << QStringLiteral("2024-03-31T02:30:00.000");
        QTest::newRow("impossible date") << QStringLiteral("2023-02-29 02:30:00.000");
        QTest::newRow("impossible time") << QStringLiteral("2024-03-31 24:00:00.000");
        QTest::newRow("trailing text") << QStringLiteral("2024-03-31 02:30:00.000x");
        QTest::newRow("short year") << QStringLiteral("24-03-31 02:30:00.000");
    }
    void parseRejectsBadText()
    {
        QFETCH(QString, text);
        // Receives the error message, which must contain the rejected text.
        QString error;
        QVERIFY(!FixedClock::Parse(text, &error).has_value());
        QVERIFY(error.contains(text));
    }
};

QTEST_GUILESS_MAIN(tst_MicroTime)
#include "tst_MicroTime.moc"
