/*
 * Tests the conversion of feed time and date text into field parts, microsecond counts and dates,
 * under a fixed clock and a fixed English locale. init makes a FixedClock at 14:30 on 2024-05-18
 * and swaps in the fixed locale settings, and cleanup restores the saved settings and drops the
 * clock, so each case sees the same today and the same month names. Data-driven cases pass each
 * text through one function and compare against the table's value. The remaining cases change the
 * locale or the clock before parsing.
 */
#include "racedata/FeedTimeText.h"

#include "foundation/FixedClock.h"
#include "foundation/LocaleSettings.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Fixed moment for the clock; every invalid date in the tables falls back to its date, Today.
const QDateTime Afternoon(QDate(2024, 5, 18), QTime(14, 30));
const QDate Today = Afternoon.date();
// Bounds of TMicroTime, used to show that adding a time to a base saturates instead of wrapping.
constexpr TMicroTime MaxTime = std::numeric_limits<TMicroTime>::max();
constexpr TMicroTime MinTime = std::numeric_limits<TMicroTime>::min();
} // namespace

class tst_FeedTimeText : public QObject
{
    Q_OBJECT
private:
    // Held in a unique_ptr so init can build a fresh clock for each case and todayFollowsTheClock
    // can move it with Set.
    std::unique_ptr<FixedClock> clock;
    LocaleSettings savedLocale;

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<FixedClock>(Afternoon);
        // Saved before the fixed English settings go in, so cleanup can restore whatever the
        // process had, including after monthWordsBeforeLocaleNames changes them again.
        savedLocale = CurrentLocaleSettings();
        SetLocaleSettings(LocaleSettings::FixedEnglish());
    }

    void cleanup()
    {
        SetLocaleSettings(savedLocale);
        clock.reset();
    }

    void parseFeedTime_data()
    {
        // Fields are split on ':', and a fraction after '.' counts only in the seconds field; its
        // scale follows its character count: "5" gives 500, "05" gives 50, "123" stays 123, and
        // four digits give 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("parts"); // hours, minutes, seconds, milliseconds
        QTest::newRow("tenths") << u"01:02:03.5"_s << QList<int>{1, 2, 3, 500};
        QTest::newRow("hundredths") << u"01:02:03.05"_s << QList<int>{1, 2, 3, 50};
        QTest::newRow("milliseconds") << u"01:02:03.123"_s << QList<int>{1, 2, 3, 123};
        QTest::newRow("four fraction digits") << u"01:02:03.1234"_s << QList<int>{1, 2, 3, 0};
        QTest::newRow("empty fraction") << u"01:02:03."_s << QList<int>{1, 2, 3, 0};
        QTest::newRow("second dot ends the fraction") << u"0:0:3.5.1"_s << QList<int>{0, 0, 3, 0};
        QTest::newRow("hours and minutes") << u"12:34"_s << QList<int>{12, 34, 0, 0};
        // A dot in the minutes field makes that field unreadable, so minutes become 0 and the
        // seconds field is never reached, while hours still count.
        QTest::newRow("fraction in minutes") << u"12:34.5"_s << QList<int>{12, 0, 0, 0};
        QTest::newRow("hours only") << u"7"_s << QList<int>{7, 0, 0, 0};
        // An empty, missing or unreadable field is 0, so no text is rejected as a whole.
        QTest::newRow("empty") << QString() << QList<int>{0, 0, 0, 0};
        QTest::newRow("empty fields") << u"::9"_s << QList<int>{0, 0, 9, 0};
        QTest::newRow("fourth field ignored") << u"1:2:3:4"_s << QList<int>{1, 2, 3, 0};
        // '$1F' is read as hexadecimal 31, and each field keeps its own sign; the fraction "-5"
        // has two characters, sign included, and so gives -50.
        QTest::newRow("signs and hexadecimal") << u"-1:$1F:+3.-5"_s << QList<int>{-1, 31, 3, -50};
        // The blank makes "1 " unreadable, so hours are 0 while the next field is still read.
        QTest::newRow("trailing blank") << u"1 :2"_s << QList<int>{0, 2, 0, 0};
        // Each field is a 32-bit int: both ends of that range parse, while 2147483648 in the row
        // below is one past the top and falls back to 0.
        QTest::newRow("32-bit ends")
            << u"2147483647:-2147483648:2147483647.999"_s
            << QList<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), 999};
        QTest::newRow("beyond 32 bits") << u"2147483648:1"_s << QList<int>{0, 1, 0, 0};
    }
    void parseFeedTime()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, parts);
        const FeedTimeParts t = ParseFeedTime(text);
        QCOMPARE((QList<int>{t.Hours, t.Minutes, t.Seconds, t.Milliseconds}), parts);
    }

    // The result is hours·3600e6 + minutes·60e6 + seconds·1e6 + milliseconds·1000; for 01:02:03.5
    // that is 3600000000 + 120000000 + 3000000 + 500000 = 3723500000.
    void feedTimeToMicroseconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TMicroTime>("microseconds");
        QTest::newRow("tenths") << u"01:02:03.5"_s << TMicroTime(3723500000);
        QTest::newRow("hundredths") << u"01:02:03.05"_s << TMicroTime(3723050000);
        QTest::newRow("four fraction digits") << u"01:02:03.1234"_s << TMicroTime(3723000000);
        QTest::newRow("hours and minutes") << u"12:34"_s << TMicroTime(45240000000);
        // Only the hours survive the dotted minutes field: 12 × 3600e6 = 43200000000.
        QTest::newRow("fraction in minutes") << u"12:34.5"_s << TMicroTime(43200000000);
        // 59:59:59 with any fraction, and 59 minutes 59.999 seconds under any hour, both mean no
        // time and give 0; 59.998 seconds is an ordinary time.
        QTest::newRow("59:59:59 is no time") << u"59:59:59"_s << TMicroTime(0);
        QTest::newRow("59:59:59 with a fraction") << u"59:59:59.5"_s << TMicroTime(0);
        QTest::newRow("59:59.999 of any hour") << u"00:59:59.999"_s << TMicroTime(0);
        QTest::newRow("59:59.998 counts") << u"00:59:59.998"_s << TMicroTime(3599998000);
        // Here 59 is the hours field and ".999" spoils the minutes, so the result is 59 × 3600e6 =
        // 212400000000 rather than no time.
        QTest::newRow("59:59.999 in two fields") << u"59:59.999"_s << TMicroTime(212400000000);
        QTest::newRow("empty") << QString() << TMicroTime(0);
        // Fields add with their own signs: -1 hour plus 30 minutes is -3600000000 + 1800000000.
        QTest::newRow("negative") << u"-1:30"_s << TMicroTime(-1800000000);
        // The sum is taken in 64 bits: the largest fields give about 7.86e18, still below the
        // TMicroTime maximum.
        QTest::newRow("largest fields")
            << u"2147483647:2147483647:2147483647.999"_s
            << TMicroTime(7730941129200000000 + 128849018820000000 + 2147483647000000 + 999000);
        // The fraction "-99" has three characters, sign included, so it stays -99 milliseconds,
        // that is -99000 microseconds.
        QTest::newRow("smallest fields")
            << u"-2147483648:-2147483648:-2147483648.-99"_s
            << TMicroTime(-7730941132800000000 - 128849018880000000 - 2147483648000000 - 99000);
    }
    void feedTimeToMicroseconds()
    {
        QFETCH(QString, text);
        QFETCH(TMicroTime, microseconds);
        QCOMPARE(FeedTimeToMicroseconds(text), microseconds);
    }

    // The time is added to the base; for 14:05:33.12 that is 50400000000 + 300000000 + 33000000 +
    // 120000 = 50733120000, plus the base of 1000.
    void feedTimeOfDayToMicroseconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TMicroTime>("base");
        QTest::addColumn<TMicroTime>("microseconds");
        QTest::newRow("midnight is the base")
            << u"00:00:00"_s << TMicroTime(777) << TMicroTime(777);
        QTest::newRow("added") << u"14:05:33.12"_s << TMicroTime(1000)
                               << TMicroTime(50733120000 + 1000);
        // No time adds nothing and returns the base unchanged.
        QTest::newRow("no time is the base") << u"59:59:59"_s << TMicroTime(5) << TMicroTime(5);
        // 2147483647 hours added to MaxTime - 5 would pass the top, so the result is held at
        // MaxTime; the next row holds at MinTime the same way.
        QTest::newRow("held at the top") << u"2147483647"_s << MaxTime - 5 << MaxTime;
        QTest::newRow("held at the bottom") << u"-2147483648"_s << MinTime + 5 << MinTime;
    }
    void feedTimeOfDayToMicroseconds()
    {
        QFETCH(QString, text);
        QFETCH(TMicroTime, base);
        QFETCH(TMicroTime, microseconds);
        QCOMPARE(FeedTimeOfDayToMicroseconds(text, base), microseconds);
    }

    // A date is a day, one blank, a month word and a year; any text that does not make a valid
    // date gives Today from the clock instead of an error.
    void parseFeedDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("feed word") << u"5 jan 2024"_s << QDate(2024, 1, 5);
        QTest::newRow("upper case") << u"5 JAN 2024"_s << QDate(2024, 1, 5);
        // Years under 100 are placed in a century: 19 and 0 go to the 2000s, 24 and 99 to the
        // 1900s, -1 to 1999; 100 and above are kept as written.
        QTest::newRow("year 19") << u"5 Jan 19"_s << QDate(2019, 1, 5);
        QTest::newRow("year 24") << u"5 Jan 24"_s << QDate(1924, 1, 5);
        // mei and okt are month words of the feed itself, matched without regard to case like the
        // English ones.
        QTest::newRow("mei, year 99") << u"5 mei 99"_s << QDate(1999, 5, 5);
        QTest::newRow("okt") << u"12 okt 2023"_s << QDate(2023, 10, 12);
        QTest::newRow("year 0") << u"1 dec 0"_s << QDate(2000, 12, 1);
        QTest::newRow("negative year") << u"1 dec -1"_s << QDate(1999, 12, 1);
        QTest::newRow("year 100 as it is") << u"1 dec 100"_s << QDate(100, 12, 1);
        QTest::newRow("leap day") << u"29 feb 2024"_s << QDate(2024, 2, 29);
        // The day is checked against the month and year, so 31 February and 29 February 2023 fall
        // back to Today.
        QTest::newRow("31 feb") << u"31 feb 2024"_s << Today;
        QTest::newRow("29 feb of a common year") << u"29 feb 2023"_s << Today;
        QTest::newRow("day 0") << u"0 jan 2024"_s << Today;
        QTest::newRow("day 32") << u"32 jan 2024"_s << Today;
        // Only the short month word is accepted; the full English name fails like any other
        // unknown word.
        QTest::newRow("long month name") << u"5 january 2024"_s << Today;
        QTest::newRow("two blanks") << u"5  jan 2024"_s << Today;
        QTest::newRow("iso date") << u"2024-01-05"_s << Today;
        QTest::newRow("empty") << QString() << Today;
        QTest::newRow("day not a number") << u"5th jan 2024"_s << Today;
        // Years outside 1 to 9999, after the century rule, fall back to Today, up to both 32-bit
        // ends.
        QTest::newRow("year beyond 9999") << u"5 jan 10000"_s << Today;
        QTest::newRow("year below 1") << u"5 jan -3000"_s << Today;
        QTest::newRow("largest year") << u"5 jan 2147483647"_s << Today;
        QTest::newRow("smallest year") << u"5 jan -2147483648"_s << Today;
    }
    void parseFeedDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseFeedDate(text), date);
    }

    // Locale short names are matched too, without regard to case even for Ä, but only in full:
    // "Sept" without the dot fails. Where a locale name clashes with a feed word, as "Mei" at
    // index 6 here, the feed word's month, May, is taken.
    void monthWordsBeforeLocaleNames()
    {
        LocaleSettings settings = LocaleSettings::FixedEnglish();
        settings.ShortMonthNames[2] = u"Mär"_s;
        settings.ShortMonthNames[6] = u"Mei"_s; // the feed's word for May wins
        settings.ShortMonthNames[8] = u"Sept."_s;
        SetLocaleSettings(settings);
        QCOMPARE(ParseFeedDate(u"5 mÄr 2024"), QDate(2024, 3, 5));
        QCOMPARE(ParseFeedDate(u"5 mei 2024"), QDate(2024, 5, 5));
        QCOMPARE(ParseFeedDate(u"5 SEPT. 2024"), QDate(2024, 9, 5));
        QCOMPARE(ParseFeedDate(u"5 Sept 2024"), Today);
    }

    // The fallback date is read from the clock at each call, so moving the clock moves Today.
    void todayFollowsTheClock()
    {
        clock->Set(QDateTime(QDate(2031, 2, 3), QTime(0, 0, 1)));
        QCOMPARE(ParseFeedDate(u"nonsense"), QDate(2031, 2, 3));
    }

    // Date and time are joined without the no-time rule and without wrapping at a day: 59:59:59
    // adds 59 hours to midnight of 5 January.
    void feedDateTimeToMicroseconds_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<TMicroTime>("microseconds");
        QTest::newRow("date and time") << u"12:34:56.789"_s << u"5 jan 2024"_s
                                       << EncodeMicroseconds(2024, 1, 5, 12, 34, 56, 789000);
        QTest::newRow("no-time rule not applied")
            << u"59:59:59"_s << u"5 jan 2024"_s << EncodeMicroseconds(2024, 1, 5, 59, 59, 59, 0);
        // An invalid date falls back to Today while the time part still counts.
        QTest::newRow("bad date is today")
            << u"08:00"_s << u"31 feb 2024"_s << EncodeMicroseconds(2024, 5, 18, 8, 0, 0, 0);
        QTest::newRow("both empty")
            << QString() << QString() << EncodeMicroseconds(2024, 5, 18, 0, 0, 0, 0);
        // The sum beyond 31 December 9999 still fits in TMicroTime, so nothing is held at the top
        // here.
        QTest::newRow("largest hours on the last date")
            << u"2147483647:2147483647:2147483647.999"_s << u"31 dec 9999"_s
            << TMicroTime(EncodeMicroseconds(9999, 12, 31, 0, 0, 0, 0) + 7730941129200000000 +
                          128849018820000000 + 2147483647000000 + 999000);
    }
    void feedDateTimeToMicroseconds()
    {
        QFETCH(QString, time);
        QFETCH(QString, date);
        QFETCH(TMicroTime, microseconds);
        QCOMPARE(FeedDateTimeToMicroseconds(time, date), microseconds);
    }
};

QTEST_GUILESS_MAIN(tst_FeedTimeText)
#include "tst_FeedTimeText.moc"
