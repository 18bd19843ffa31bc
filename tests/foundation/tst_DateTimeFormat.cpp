/*
 * Data-driven QTest cases pin down the text that the date and time formatter builds from
 * microsecond times. Each _data slot adds rows of inputs and expected text, and the slot of the
 * same name fetches one row and compares it with FormatDuration, FormatTime, FormatDurationAs or
 * GeneralDateTimeToText. QTest runs init before every test function, which resets the process-wide
 * locale to the fixed English settings. That reset matters because separatorsComeFromTheLocale
 * replaces the locale, while the month names, AM/PM texts and '/' separators in other rows rely on
 * the English values. The last tests check that locale formats nest at most two levels and that
 * output stops at 256 UTF-8 bytes.
 */
#include "foundation/DateTimeFormat.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
// Unit sizes in microseconds, so rows can be written as sums such as 10 * Minute + 5 * Second.
constexpr TMicroTime Second = MicroTime::MicrosecondsPerSecond;
constexpr TMicroTime Minute = MicroTime::MicrosecondsPerMinute;
constexpr TMicroTime Hour = MicroTime::MicrosecondsPerHour;
constexpr TMicroTime Day = MicroTime::MicrosecondsPerDay;

// Tuesday 2024-09-03 13:45:10.123
TMicroTime Afternoon()
{
    // The shared moment for most formatTime rows; the weekday in the comment is what the 'ddd' and
    // 'dddd' rows expect.
    return EncodeMicroseconds(2024, 9, 3, 13, 45, 10, 123'000);
}

// Same date as Afternoon; milliseconds are multiplied by 1000 because the last argument of
// EncodeMicroseconds is in microseconds.
TMicroTime At(int hour, int minute, int second = 0, int ms = 0)
{
    return EncodeMicroseconds(2024, 9, 3, hour, minute, second, ms * 1000);
}

// Counts UTF-8 bytes, the unit of the 256 cap, so a two-byte é or a four-byte emoji counts as more
// than one.
qsizetype Utf8Size(const QString& text)
{
    return text.toUtf8().size();
}
} // namespace

class tst_DateTimeFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { SetLocaleSettings(LocaleSettings::FixedEnglish()); }

    // Rows trace the layout chosen by size: under a minute gives seconds with three decimals,
    // under an hour a blank-padded minute field such as ' 1:05.042', then hours as '01:00:00.000'.
    // Rounding to the millisecond comes first, so 59'999'600 µs becomes 60.000 s and prints as '
    // 1:00.000'.
    void formatDuration_data()
    {
        QTest::addColumn<TMicroTime>("t");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << TMicroTime(0) << u"0.000"_s;
        QTest::newRow("seconds") << 5'042'000LL << u"5.042"_s;
        QTest::newRow("just under a minute") << 59'999'499LL << u"59.999"_s;
        QTest::newRow("rounds up to a minute") << 59'999'600LL << u" 1:00.000"_s;
        QTest::newRow("one microsecond short rounds up") << 59'999'999LL << u" 1:00.000"_s;
        QTest::newRow("minutes") << 65'042'000LL << u" 1:05.042"_s;
        QTest::newRow("two-digit minutes") << 10 * Minute + 5 * Second << u"10:05.000"_s;
        QTest::newRow("negative minutes") << -65'042'000LL << u"- 1:05.042"_s;
        QTest::newRow("negative seconds") << -5'042'000LL << u"-5.042"_s;
        // The minus sign stays even when the value rounds to zero: -400 µs rounds to 0 ms and
        // prints '-0.000'.
        QTest::newRow("negative rounds to zero") << TMicroTime(-400) << u"-0.000"_s;
        QTest::newRow("half a millisecond") << TMicroTime(500) << u"0.001"_s;
        QTest::newRow("an hour") << Hour << u"01:00:00.000"_s;
        QTest::newRow("hours") << 23 * Hour + 5'042'000 << u"23:00:05.042"_s;
        // Day + 5 s and Day + Minute have no hour part, and the rows expect the day to be dropped
        // so that only the seconds or minutes layout shows.
        QTest::newRow("a day and seconds hides the day") << Day + 5 * Second << u"5.000"_s;
        QTest::newRow("a day and minutes hides the day") << Day + Minute << u" 1:00.000"_s;
        // Once an hour part is present the full date is printed, counted from 2000-01-01, so one
        // day and one hour prints 2000-01-02 01:00:00.000.
        QTest::newRow("a day and an hour") << Day + Hour << u"2000-01-02 - 01:00:00.000"_s;
        QTest::newRow("a point in time") << EncodeMicroseconds(2024, 5, 1, 13, 45, 10, 123'000)
                                         << u"2024-05-01 - 13:45:10.123"_s;
        QTest::newRow("negative day") << -(Day + Hour) << u"-2000-01-02 - 01:00:00.000"_s;
        QTest::newRow("largest value") << std::numeric_limits<TMicroTime>::max() << u"0.000"_s;
        QTest::newRow("smallest value") << std::numeric_limits<TMicroTime>::min() << u"-0.000"_s;
    }
    void formatDuration()
    {
        QFETCH(TMicroTime, t);
        QFETCH(QString, expected);
        QCOMPARE(FormatDuration(t), expected);
    }

    // Rows cover the token rules: m means minutes only right after an h token and the month
    // otherwise, while n always means minutes. A change of letter case starts a new token, so
    // 'hHmM' reads as h, H, m (after H, so minutes) and M (the month).
    void formatTime_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<TMicroTime>("t");
        QTest::addColumn<QString>("expected");
        const TMicroTime t = Afternoon();
        QTest::newRow("m after h is minutes") << u"hh:mm:ss"_s << t << u"13:45:10"_s;
        QTest::newRow("n is minutes") << u"hh:nn:ss"_s << t << u"13:45:10"_s;
        QTest::newRow("month and day") << u"mm/dd"_s << t << u"09/03"_s;
        QTest::newRow("m after s is the month") << u"hh:ss mm"_s << t << u"13:10 09"_s;
        QTest::newRow("m after another letter is the month") << u"h x m"_s << t << u"13 x 9"_s;
        QTest::newRow("case splits tokens") << u"hHmM"_s << t << u"1313459"_s;
        QTest::newRow("milliseconds") << u"hh:nn:ss.zzz"_s << t << u"13:45:10.123"_s;
        // One or two z letters pad to that width and three or more give three digits, so 5 ms
        // prints as '5', '05', '005', '005'.
        QTest::newRow("millisecond widths")
            << u"z zz zzz zzzz"_s << At(1, 2, 3, 5) << u"5 05 005 005"_s;
        QTest::newRow("single digits") << u"h:n:s"_s << At(1, 2, 3) << u"1:2:3"_s;
        // y and yy give two digits, and three or more give all four.
        QTest::newRow("years") << u"y yy yyy yyyy"_s << t << u"24 24 2024 2024"_s;
        QTest::newRow("months") << u"m mm mmm mmmm"_s << t << u"9 09 Sep September"_s;
        QTest::newRow("days") << u"d dd ddd dddd"_s << t << u"3 03 Tue Tuesday"_s;
        // Five and six d letters expand the locale's short and long date formats.
        QTest::newRow("short date") << u"ddddd"_s << t << u"9/3/2024"_s;
        QTest::newRow("long date") << u"dddddd"_s << t << u"Tuesday, September 3, 2024"_s;
        QTest::newRow("day names by a") << u"aaa aaaa"_s << t << u"Tue Tuesday"_s;
        QTest::newRow("short time") << u"t"_s << t << u"1:45 PM"_s;
        QTest::newRow("long time") << u"tt"_s << t << u"1:45:10 PM"_s;
        QTest::newRow("c") << u"c"_s << t << u"9/3/2024 1:45:10 PM"_s;
        // c joins the short date and the long time, but the rows expect only the date when hours,
        // minutes and seconds are all zero, whatever the milliseconds.
        QTest::newRow("c at midnight ignores milliseconds")
            << u"c"_s << At(0, 0, 0, 500) << u"9/3/2024"_s;
        // An empty format is expected to give the same text as c.
        QTest::newRow("empty format is c") << QString() << t << u"9/3/2024 1:45:10 PM"_s;
        // An AM/PM marker switches h to the 12-hour clock. am/pm and a/p print in the case written
        // in the format, and ampm takes its text from the locale.
        QTest::newRow("AM/PM") << u"h:nn AM/PM"_s << At(13, 5) << u"1:05 PM"_s;
        QTest::newRow("am/pm") << u"h:nn am/pm"_s << At(13, 5) << u"1:05 pm"_s;
        QTest::newRow("Am/pM keeps the format's case") << u"h Am/pM"_s << At(9, 5) << u"9 Am"_s;
        QTest::newRow("24-hour") << u"h:nn"_s << At(13, 5) << u"13:05"_s;
        QTest::newRow("a/p") << u"h:nn a/p"_s << At(13, 5) << u"1:05 p"_s;
        QTest::newRow("A/P morning") << u"h:nn A/P"_s << At(9, 5) << u"9:05 A"_s;
        // Under ampm, 00:05 becomes hour 12 and prints the locale's 'AM'.
        QTest::newRow("ampm from locale") << u"hh:nn ampm"_s << At(0, 5) << u"12:05 AM"_s;
        QTest::newRow("noon is pm") << u"h:nn am/pm"_s << At(12, 0) << u"12:00 pm"_s;
        // A marker before the h also switches it to 12-hour. After an h, the look-ahead stops at
        // the next h, so in 'h h am/pm' only the second h is 12-hour.
        QTest::newRow("earlier am/pm sets 12-hour") << u"ampm h"_s << At(13, 5) << u"PM 1"_s;
        QTest::newRow("look-ahead stops at next h") << u"h h am/pm"_s << At(13, 5) << u"13 1 pm"_s;
        // Quoted text is skipped while looking ahead, so the quoted 'a' does not end the search
        // and the later am/pm still applies.
        QTest::newRow("look-ahead skips quoted a") << u"h 'a' am/pm"_s << At(13, 5) << u"1 a pm"_s;
        QTest::newRow("quoted am/pm is text") << u"h 'am/pm'"_s << At(13, 5) << u"13 am/pm"_s;
        // The first a after the h decides: 'aaa' is the short day name, so the h stays 24-hour,
        // though the later am/pm still prints.
        QTest::newRow("first a decides") << u"h aaa am/pm"_s << At(13, 5) << u"13 Tue pm"_s;
        // An a that does not start a marker is copied as a plain letter.
        QTest::newRow("lone a is a letter") << u"a h"_s << At(13, 5) << u"a 13"_s;
        // Single or double quotes copy their contents; the other quote kind inside them is
        // literal, and an unclosed quote runs to the end.
        QTest::newRow("quotes") << u"'hh' \"mm\" hh"_s << t << u"hh mm 13"_s;
        QTest::newRow("other quote inside") << u"\"it's\" h"_s << t << u"it's 13"_s;
        QTest::newRow("unclosed quote") << u"hh 'abc"_s << t << u"13 abc"_s;
        QTest::newRow("other characters") << u"f x - . q"_s << t << u"f x - . q"_s;
        // The fixed English locale has no era, so every e form prints the Gregorian year and g
        // prints nothing, leaving the brackets empty.
        QTest::newRow("no era: Gregorian year") << u"e ee eee [g]"_s << t << u"2024 2024 2024 []"_s;
        QTest::newRow("non-ASCII letter") << u"\u00e4hh"_s << t << u"\u00e413"_s;
        // Any other character ends the previous token, a surrogate pair included, so 'mm' after
        // the emoji no longer follows h and prints the month 09.
        QTest::newRow("surrogate pair resets the last letter")
            << u"h\U0001F600mm"_s << t << u"13\U0001F60009"_s;
        // The value is rounded before it is split into fields: 23:59:59.999 plus 600 µs rounds to
        // midnight, and the date turns to 2024-09-04.
        QTest::newRow("rounds up into the next day")
            << u"yyyy-mm-dd hh:nn:ss.zzz"_s << At(23, 59, 59, 999) + 600
            << u"2024-09-04 00:00:00.000"_s;
        // A short total is formatted as a time on the first day, so nn and ss read its 1 minute
        // and 5.042 seconds.
        QTest::newRow("minutes and seconds of a short total")
            << u"nn:ss.zzz"_s << 65'042'000LL << u"01:05.042"_s;
    }
    void formatTime()
    {
        QFETCH(QString, format);
        QFETCH(TMicroTime, t);
        QFETCH(QString, expected);
        QCOMPARE(FormatTime(format, t), expected);
    }

    // Uses 26 h 3 min 4.5 s: bb counts whole hours including days (26), while hh gives only the
    // hour of day (02).
    void formatDurationAs_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<TMicroTime>("d");
        QTest::addColumn<QString>("expected");
        const TMicroTime long_ = 26 * Hour + 3 * Minute + 4'500'000;
        QTest::newRow("b counts whole days") << u"bb:nn:ss.zzz"_s << long_ << u"26:03:04.500"_s;
        QTest::newRow("h is the time of day") << u"hh:nn:ss.zzz"_s << long_ << u"02:03:04.500"_s;
        // b counts as an hour token, so the m after it means minutes.
        QTest::newRow("m after b is minutes") << u"bb:mm"_s << long_ << u"26:03"_s;
        QTest::newRow("single b") << u"b:nn"_s << 5 * Minute << u"0:05"_s;
        QTest::newRow("zero") << u"bb:nn:ss"_s << TMicroTime(0) << u"00:00:00"_s;
        // b does not switch to the 12-hour clock, but the am/pm marker still prints for 13 h.
        QTest::newRow("b ignores am/pm") << u"b am/pm"_s << 13 * Hour << u"13 pm"_s;
        // 65'537 hours prints 1, because the hour count wraps at 65'536.
        QTest::newRow("b wraps at 16 bits") << u"b"_s << 65'537 * Hour << u"1"_s;
        // The date part of a duration counts days from 1899-12-30, so a value of one day and a bit
        // shows 1899-12-31.
        QTest::newRow("date part counts from 1899-12-30")
            << u"yyyy-mm-dd"_s << long_ << u"1899-12-31"_s;
        QTest::newRow("rounds to the millisecond")
            << u"nn:ss.zzz"_s << 59'999'600LL << u"01:00.000"_s;
    }
    void formatDurationAs()
    {
        QFETCH(QString, format);
        QFETCH(TMicroTime, d);
        QFETCH(QString, expected);
        QCOMPARE(FormatDurationAs(format, d), expected);
    }

    // The general formatter has no b token: b is copied as text in either case, and since b is not
    // h, an m after it is the month.
    void generalFormatterCopiesB_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bb is text") << u"bb:nn:ss"_s << u"bb:45:10"_s;
        QTest::newRow("upper case") << u"B hh"_s << u"B 13"_s;
        QTest::newRow("m after b is the month") << u"b mm"_s << u"b 09"_s;
        QTest::newRow("m after h is still minutes") << u"hh:mm"_s << u"13:45"_s;
        QTest::newRow("other tokens as usual")
            << u"yyyy-mm-dd hh:nn:ss.zzz"_s << u"2024-09-03 13:45:10.123"_s;
    }
    void generalFormatterCopiesB()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(GeneralDateTimeToText(format, MicrosecondsToDateTime(Afternoon())), expected);
    }

    // The '/' and ':' in a format print the locale's date and time separators, which may be empty
    // or longer than one character.
    void separatorsComeFromTheLocale_data()
    {
        QTest::addColumn<QString>("dateSeparator");
        QTest::addColumn<QString>("timeSeparator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dash and dot") << u"-"_s << u"."_s << u"09-03 13.45"_s;
        QTest::newRow("empty") << QString() << QString() << u"0903 1345"_s;
        QTest::newRow("longer texts") << u" / "_s << u"h"_s << u"09 / 03 13h45"_s;
    }
    void separatorsComeFromTheLocale()
    {
        QFETCH(QString, dateSeparator);
        QFETCH(QString, timeSeparator);
        QFETCH(QString, expected);
        // Only the separators differ from the fixed English settings; init restores those settings
        // before the next test.
        LocaleSettings locale = LocaleSettings::FixedEnglish();
        locale.DateSeparator = dateSeparator;
        locale.TimeSeparator = timeSeparator;
        SetLocaleSettings(locale);
        QCOMPARE(FormatTime(u"mm/dd hh:nn", Afternoon()), expected);
    }

    // Tokens in a locale format can expand to other locale formats, but only two levels deep:
    // ddddd inside the short date format prints nothing while the dd beside it still prints 03,
    // and t or tt inside the short time format print nothing.
    void nestingStopsAtTwoLevels()
    {
        LocaleSettings locale = LocaleSettings::FixedEnglish();
        locale.ShortDateFormat = u"ddddd|dd"_s; // refers to itself
        locale.ShortTimeFormat = u"t[tt]hh"_s;
        locale.LongTimeFormat = u"c"_s;
        const TDateTime value = MicrosecondsToDateTime(Afternoon());
        QCOMPARE(DateTimeToText(u"ddddd", value, locale), u"|03"_s);
        QCOMPARE(DateTimeToText(u"t", value, locale), u"[]13"_s);
        // c at the second level: nothing deeper, but its blank still shows.
        QCOMPARE(DateTimeToText(u"tt", value, locale), u" "_s);
    }

    // The cap applies to every source of text: 60 'yyyy-' tokens would give 300 characters and are
    // cut to 256, and 26 'September-' are cut the same way.
    void outputStopsAt256Bytes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << QString(300, u'x') << QString(256, u'x');
        QTest::newRow("quoted text") << u'"' + QString(300, u'x') << QString(256, u'x');
        QTest::newRow("tokens") << u"yyyy-"_s.repeated(60) << u"2024-"_s.repeated(52).left(256);
        QTest::newRow("locale texts")
            << u"mmmm-"_s.repeated(30) << u"September-"_s.repeated(26).left(256);
        // A character that does not fit ends the text, later ASCII included.
        QTest::newRow("two-byte characters")
            << (u'x' + QString(200, u'\u00e9') + u'y') << (u'x' + QString(127, u'\u00e9'));
        // Each emoji is four bytes, so exactly 64 fit in 256 and no pair is split.
        QTest::newRow("surrogate pairs")
            << u"\U0001F600"_s.repeated(70) << u"\U0001F600"_s.repeated(64);
    }
    void outputStopsAt256Bytes()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        const QString text = FormatTime(format, Afternoon());
        QCOMPARE(text, expected);
        // The byte limit is checked apart from the expected text, so every row must also respect
        // it.
        QVERIFY(Utf8Size(text) <= 256);
    }
};

QTEST_GUILESS_MAIN(tst_DateTimeFormat)
#include "tst_DateTimeFormat.moc"
