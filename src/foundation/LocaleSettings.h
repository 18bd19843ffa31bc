#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>

class QLocale;

// What the date-time engine reads from the user's locale. The four formats are
// written in the engine's own tokens ("m" month, "n" minute, "ampm", ...).
struct LocaleSettings
{
    // An era of the locale's alternative calendar; its year 1 is the year of Start.
    struct Era
    {
        QDate Start;
        QString Name;
        QString ShortName; // what a single "g" shows
    };

    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString DateSeparator;
    QString TimeSeparator;
    QString TimeAMString;
    QString TimePMString;
    std::array<QString, 12> ShortMonthNames; // January first
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames; // Sunday first
    std::array<QString, 7> LongDayNames;
    QList<Era> Eras; // oldest first; empty when the locale has no alternative calendar

    static LocaleSettings FromSystem();
    static LocaleSettings FromLocale(const QLocale& locale);

    // United States English as tests expect it: "m/d/yyyy", "dddd, mmmm d, yyyy",
    // "h:nn AMPM", "h:nn:ss AMPM", "/" and ":", "AM" and "PM", no eras.
    static LocaleSettings FixedEnglish();
};

// The settings of this process: the system's locale, read on first use, until
// SetLocaleSettings replaces them (tests do). Use from the main thread.
const LocaleSettings& CurrentLocaleSettings();
void SetLocaleSettings(LocaleSettings settings);
