/*
 * Checks how Qt locale formats are converted into the engine's own format language, and compares
 * the engine's text with QLocale's text for the same locale. ConvertQtFormat rewrites the letters
 * (Qt's M and m become m and n), quotes literal text and records the AM/PM case;
 * SeparatorOfQtFormat picks a separator out of a Qt format. LocaleSettings::FromLocale builds the
 * settings that DateTimeToText uses, and the last test swaps the process-wide settings that the
 * shorter DateTimeToText overload reads.
 */
#include "foundation/DateTimeFormat.h"
#include "foundation/LocaleSettings.h"
#include "foundation/QtFormatConversion.h"

#include <QLocale>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Qt's own text for a time, without the time zone that the engine lacks.
QString QtTimeWithoutZone(const QLocale& locale, QTime time, QLocale::FormatType type)
{
    // Removes every 't' from Qt's time format so no zone is printed, then trims the blank that is
    // left behind.
    return locale.toString(time, locale.timeFormat(type).remove(u't')).trimmed();
}
} // namespace

class tst_LocaleSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows show that Qt's AP and a both become the locale-driven 'ampm', with the case kept in
    // AmPm, and that literal text ends up in double quotes.
    void convertsQtFormats_data()
    {
        QTest::addColumn<QString>("qtFormat");
        QTest::addColumn<QString>("separators"); // date then time
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("amPmCase");
        const int asIs = int(ConvertedFormat::AmPmCase::AsIs);
        QTest::newRow("month and minute letters")
            << u"M/d/yy h:mm"_s << u"/:"_s << u"m/d/yy h:nn"_s << asIs;
        QTest::newRow("upper-case am/pm")
            << u"h:mm AP"_s << u"/:"_s << u"h:nn ampm"_s << int(ConvertedFormat::AmPmCase::Upper);
        QTest::newRow("lower-case am/pm") << u"h:mm:ss a"_s << u"/:"_s << u"h:nn:ss ampm"_s
                                          << int(ConvertedFormat::AmPmCase::Lower);
        QTest::newRow("zone dropped") << u"HH:mm:ss t"_s << u"/:"_s << u"hh:nn:ss"_s << asIs;
        QTest::newRow("quoted words stay words")
            << u"d 'de' MMMM"_s << u"/:"_s << u"d\" de \"mmmm"_s << asIs;
        // A letter that has no engine meaning is quoted so that it prints as itself.
        QTest::newRow("stray letter quoted") << u"Bh:mm"_s << u"/:"_s << u"\"B\"h:nn"_s << asIs;
        QTest::newRow("escaped quote")
            << u"h 'o''clock'"_s << u"/:"_s << u"h\" o'clock\""_s << asIs;
        // Inside a double-quoted run, a double quote is written by closing the run, putting the
        // double quote in single quotes and reopening the run.
        QTest::newRow("double quote in single quotes")
            << u"'say \"hi\"' d"_s << u"/:"_s << u"\"say \"'\"'\"hi\"'\"'\" \"d"_s << asIs;
        // A bare '/' or ':' would print the locale's separator, so a character that is not the
        // locale's own separator is quoted; the dash is left bare.
        QTest::newRow("other date separator")
            << u"dd-MM/yyyy"_s << u".:"_s << u"dd-mm\"/\"yyyy"_s << asIs;
        QTest::newRow("other time separator")
            << u"HH:mm.ss"_s << u"/."_s << u"hh\":\"nn.ss"_s << asIs;
        // Non-ASCII text is not a format letter and stays unquoted.
        QTest::newRow("non-ASCII text bare")
            << u"yyyy年M月d日"_s << u"/:"_s << u"yyyy年m月d日"_s << asIs;
    }
    void convertsQtFormats()
    {
        QFETCH(QString, qtFormat);
        QFETCH(QString, separators);
        QFETCH(QString, expected);
        QFETCH(int, amPmCase);
        // The separators string holds the date separator first and the time separator last.
        const ConvertedFormat converted = ConvertQtFormat(
            qtFormat, QStringView(separators).first(1), QStringView(separators).last(1));
        QCOMPARE(converted.Format, expected);
        QCOMPARE(int(converted.AmPm), amPmCase);
    }

    void separatorsFromQtFormats()
    {
        // The quoted '.' in the second format does not count, and a format with only blanks
        // between its fields gives back the default.
        QCOMPARE(SeparatorOfQtFormat(u"dd.MM.yy", u"/"), u"."_s);
        QCOMPARE(SeparatorOfQtFormat(u"'d.' d/M", u"/"), u"/"_s);
        QCOMPARE(SeparatorOfQtFormat(u"d MMM yyyy", u"/"), u"/"_s);
    }

    // The converted formats give the text that Qt gives for the same locale.
    void matchesQtFormatting_data()
    {
        QTest::addColumn<QString>("localeName");
        for (const char* name : {"C", "en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "zh_TW", "fi_FI",
                                 "ko_KR", "hi_IN", "nl_NL", "pt_BR", "ru_RU", "da_DK"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void matchesQtFormatting()
    {
        QFETCH(QString, localeName);
        const QLocale locale(localeName);
        const LocaleSettings settings = LocaleSettings::FromLocale(locale);
        // One afternoon and one time shortly after midnight, so 12-hour formats show both PM and
        // the hour 12 in the morning.
        for (const QDateTime& when : {QDateTime(QDate(2024, 3, 5), QTime(13, 5, 7)),
                                      QDateTime(QDate(1999, 11, 21), QTime(0, 45, 30))}) {
            const TDateTime value = EncodeDateTime(when.date(), when.time());
            const auto engine = [&](const QString& format) {
                return DateTimeToText(format, value, settings);
            };
            QCOMPARE(engine(settings.ShortDateFormat),
                     locale.toString(when.date(), QLocale::ShortFormat));
            QCOMPARE(engine(settings.LongDateFormat),
                     locale.toString(when.date(), QLocale::LongFormat));
            QCOMPARE(engine(settings.ShortTimeFormat),
                     QtTimeWithoutZone(locale, when.time(), QLocale::ShortFormat));
            QCOMPARE(engine(settings.LongTimeFormat),
                     QtTimeWithoutZone(locale, when.time(), QLocale::LongFormat));
            // An engine '/' prints the locale's date separator, which is why the Qt side appends
            // it by hand.
            QCOMPARE(engine(u"ddd mmm/"_s),
                     locale.toString(when.date(), u"ddd MMM") + settings.DateSeparator);
        }
    }

    void erasOfAlternativeCalendars_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // The era tokens follow the locale's calendar: gg is the long era name, g the short one, e
        // the year within the era, ee two digits and eee four.
        QTest::newRow("Japanese, current era")
            << u"ja_JP"_s << QDate(2024, 9, 3) << u"令和 6 06 令 0006"_s;
        // On the last day of an era, that era still applies.
        QTest::newRow("Japanese, last day of an era")
            << u"ja_JP"_s << QDate(2019, 4, 30) << u"平成 31 31 平 0031"_s;
        // Before the first era the names are empty and every year form gives the Gregorian year.
        QTest::newRow("Japanese, before the first era")
            << u"ja_JP"_s << QDate(1850, 1, 1) << u" 1850 1850  1850"_s;
        QTest::newRow("Taiwan") << u"zh_TW"_s << QDate(2024, 9, 3)
                                << u"中華民國 113 113 民國 0113"_s;
    }
    void erasOfAlternativeCalendars()
    {
        QFETCH(QString, localeName);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        const LocaleSettings settings = LocaleSettings::FromLocale(QLocale(localeName));
        QCOMPARE(DateTimeToText(u"gg e ee g eee", EncodeDateTime(date, QTime(12, 0)), settings),
                 expected);
    }

    void currentSettingsCanBeReplaced()
    {
        // The current settings start as the system's, and the overload without settings uses them;
        // after replacement it follows the fixed English values.
        const TDateTime value = EncodeDateTime(QDate(2024, 9, 3), QTime(13, 5));
        const LocaleSettings system = LocaleSettings::FromSystem();
        QCOMPARE(CurrentLocaleSettings().ShortDateFormat, system.ShortDateFormat);
        QCOMPARE(DateTimeToText(u"t", value), DateTimeToText(u"t", value, system));

        SetLocaleSettings(LocaleSettings::FixedEnglish());
        QCOMPARE(DateTimeToText(u"c", value), u"9/3/2024 1:05:00 PM"_s);
        // Month names are indexed from zero, so index 8 is September.
        QCOMPARE(CurrentLocaleSettings().ShortMonthNames[8], u"Sep"_s);
    }
};

QTEST_GUILESS_MAIN(tst_LocaleSettings)
#include "tst_LocaleSettings.moc"
