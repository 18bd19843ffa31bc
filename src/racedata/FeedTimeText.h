#pragma once

#include "foundation/MicroTime.h"

#include <QDate>
#include <QStringView>

// The feed's time texts ("hh:mm:ss.fff", fields may be left out from the right)
// and date texts ("5 jan 2024").

struct FeedTimeParts
{
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int Milliseconds = 0;
};

// Up to three fields at ":": hours, minutes, and seconds with an optional
// fraction behind "." (one digit tenths, two hundredths, three milliseconds,
// more digits or none give 0). A field that is not a whole number reads 0.
FeedTimeParts ParseFeedTime(QStringView Text);

// The duration of the text; the feed's no-time values (59:59:59, or minutes and
// seconds 59 with 999 milliseconds) give 0.
TMicroTime FeedTimeToMicroseconds(QStringView Text);

// FeedTimeToMicroseconds(Text) + Base, held at the ends of the 64-bit range.
TMicroTime FeedTimeOfDayToMicroseconds(QStringView Text, TMicroTime Base);

// Day, month word and year at single blanks. The month word is one of the feed's
// own or a short month name of the user's locale; years below 20 are 20xx and
// years up to 99 are 19xx. Today's date (by the clock) for anything that is not
// a real date in the years 1 to 9999.
QDate ParseFeedDate(QStringView Text);

// The date of DateText at the time of TimeText (without the no-time rule).
TMicroTime FeedDateTimeToMicroseconds(QStringView TimeText, QStringView DateText);
