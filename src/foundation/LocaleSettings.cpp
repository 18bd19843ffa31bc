/*
 * Fills LocaleSettings from a QLocale. The separators are taken from Qt's short formats first,
 * then each Qt format is converted into the engine's tokens with those separators, and the month
 * and weekday names are copied one by one. One static instance, built from the system locale on
 * first use, is shared by every caller until SetLocaleSettings overwrites it. FixedEnglish fills a
 * set that depends on no machine.
 */
#include "foundation/LocaleSettings.h"

#include "foundation/QtFormatConversion.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {
// Qt has no era calendars; these are the alternative calendars that the
// locales of Japan and Taiwan offer.
QList<LocaleSettings::Era> ErasOf(const QLocale& locale)
{
    // Era starts ascend, as the engine's era search needs; a date before 1868-01-01 has no era.
    if (locale.language() == QLocale::Japanese) {
        return {{QDate(1868, 1, 1), QStringLiteral("明治"), QStringLiteral("明")},
                {QDate(1912, 7, 30), QStringLiteral("大正"), QStringLiteral("大")},
                {QDate(1926, 12, 25), QStringLiteral("昭和"), QStringLiteral("昭")},
                {QDate(1989, 1, 8), QStringLiteral("平成"), QStringLiteral("平")},
                {QDate(2019, 5, 1), QStringLiteral("令和"), QStringLiteral("令")}};
    }
    // Only Chinese in Taiwan gets an era; other Chinese locales get none.
    if (locale.language() == QLocale::Chinese && locale.territory() == QLocale::Taiwan)
        return {{QDate(1912, 1, 1), QStringLiteral("中華民國"), QStringLiteral("民國")}};
    return {};
}

// Applies the case that the conversion of a Qt format reported for its am/pm marker.
QString InCase(const QString& text, ConvertedFormat::AmPmCase amPmCase)
{
    switch (amPmCase) {
    case ConvertedFormat::AmPmCase::Upper:
        return text.toUpper();
    case ConvertedFormat::AmPmCase::Lower:
        return text.toLower();
    case ConvertedFormat::AmPmCase::AsIs:
        break;
    }
    return text;
}

LocaleSettings& Current()
{
    // Reading settings builds this instance first, so a SetLocaleSettings call made before any
    // read still builds the system settings and then replaces them.
    static LocaleSettings settings = LocaleSettings::FromSystem();
    return settings;
}
} // namespace

LocaleSettings LocaleSettings::FromSystem()
{
    return FromLocale(QLocale::system());
}

LocaleSettings LocaleSettings::FromLocale(const QLocale& locale)
{
    LocaleSettings settings;
    // The separators must be set before convert runs, since the lambda passes them into every
    // conversion.
    settings.DateSeparator =
        SeparatorOfQtFormat(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    settings.TimeSeparator =
        SeparatorOfQtFormat(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    const auto convert = [&settings](const QString& qtFormat) {
        return ConvertQtFormat(qtFormat, settings.DateSeparator, settings.TimeSeparator);
    };
    settings.ShortDateFormat = convert(locale.dateFormat(QLocale::ShortFormat)).Format;
    settings.LongDateFormat = convert(locale.dateFormat(QLocale::LongFormat)).Format;
    // The short time conversion is kept whole because its AmPm case also sets the case of the AM
    // and PM texts.
    const ConvertedFormat shortTime = convert(locale.timeFormat(QLocale::ShortFormat));
    settings.ShortTimeFormat = shortTime.Format;
    settings.LongTimeFormat = convert(locale.timeFormat(QLocale::LongFormat)).Format;
    settings.TimeAMString = InCase(locale.amText(), shortTime.AmPm);
    settings.TimePMString = InCase(locale.pmText(), shortTime.AmPm);
    for (int month = 1; month <= 12; ++month) {
        settings.ShortMonthNames[month - 1] = locale.monthName(month, QLocale::ShortFormat);
        settings.LongMonthNames[month - 1] = locale.monthName(month, QLocale::LongFormat);
    }
    for (int day = 0; day < 7; ++day) {
        // Index 0 is Sunday, as the engine's WeekdayIndex expects; Qt::Sunday is 7, and the other
        // days keep their number.
        const int qtDay = day == 0 ? Qt::Sunday : day; // Qt counts from Monday = 1
        settings.ShortDayNames[day] = locale.dayName(qtDay, QLocale::ShortFormat);
        settings.LongDayNames[day] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    settings.Eras = ErasOf(locale);
    return settings;
}

LocaleSettings LocaleSettings::FixedEnglish()
{
    LocaleSettings settings;
    // All fields are written out, with nothing read from a QLocale, so the results match on every
    // machine.
    settings.ShortDateFormat = QStringLiteral("m/d/yyyy");
    settings.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    settings.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    settings.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    settings.DateSeparator = QStringLiteral("/");
    settings.TimeSeparator = QStringLiteral(":");
    settings.TimeAMString = QStringLiteral("AM");
    settings.TimePMString = QStringLiteral("PM");
    settings.ShortMonthNames = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
    settings.LongMonthNames = {u"January"_s,   u"February"_s, u"March"_s,    u"April"_s,
                               u"May"_s,       u"June"_s,     u"July"_s,     u"August"_s,
                               u"September"_s, u"October"_s,  u"November"_s, u"December"_s};
    settings.ShortDayNames = {u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s};
    settings.LongDayNames = {u"Sunday"_s,   u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s,
                             u"Thursday"_s, u"Friday"_s, u"Saturday"_s};
    return settings;
}

const LocaleSettings& CurrentLocaleSettings()
{
    return Current();
}

void SetLocaleSettings(LocaleSettings settings)
{
    // The same object is overwritten, so references already taken from CurrentLocaleSettings see
    // the new values.
    Current() = std::move(settings);
}
