#pragma once

#include <QStringList>

// The time formats that the property dialogs of the time views offer.

// "h:n" to "h:n:s.z".
QStringList TimeOfDayFormats();
// Seconds and minutes ("ss" to "n:s.z"), then the time-of-day formats.
QStringList LapTimeFormats();
// The time-of-day formats, then "bb:nn:ss" with hours that count whole days.
QStringList DurationFormats();
