/*
 * Builds the three format lists from one time-of-day list, so the lap-time and duration lists both
 * carry it unchanged.
 */
#include "views/dialogs/TimeFormatLists.h"

QStringList TimeOfDayFormats()
{
    // Five entries, which every other list reuses.
    return {QStringLiteral("h:n"), QStringLiteral("hh:nn"), QStringLiteral("hh:nn:ss"),
            QStringLiteral("hh:nn:ss.zzz"), QStringLiteral("h:n:s.z")};
}

QStringList LapTimeFormats()
{
    // Eight seconds-and-minutes formats come first, followed by the five time-of-day ones, for
    // thirteen in all.
    return QStringList{QStringLiteral("ss"),        QStringLiteral("ss.zzz"),
                       QStringLiteral("s.z"),       QStringLiteral("n"),
                       QStringLiteral("nn"),        QStringLiteral("nn:ss"),
                       QStringLiteral("nn:ss.zzz"), QStringLiteral("n:s.z")} +
           TimeOfDayFormats();
}

QStringList DurationFormats()
{
    // The five time-of-day formats plus "bb:nn:ss", for six in all.
    return TimeOfDayFormats() + QStringList{QStringLiteral("bb:nn:ss")};
}
