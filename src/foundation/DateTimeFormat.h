#pragma once

#include "foundation/LocaleSettings.h"
#include "foundation/MicroTime.h"

#include <QString>
#include <QStringView>

// Fixed forms for lap times, gaps and totals: "5.042", " 1:05.042",
// "01:00:05.042", and for a day or more with hours "2000-01-02 - 01:00:00.000".
QString FormatDuration(TMicroTime T);

// A point in time by a format of the date-time engine.
QString FormatTime(QStringView Format, TMicroTime T);

// A duration by a format of the date-time engine: whole days are the date part,
// and "b" counts all hours of the duration.
QString FormatDurationAs(QStringView Format, TMicroTime D);

// At most 256 bytes of UTF-8; an empty Format means "C".
QString DateTimeToText(QStringView Format, TDateTime DateTime,
                       const LocaleSettings& Locale = CurrentLocaleSettings());

// The same as the runtime's general formatter gives it: "b" is no token there
// and is copied as it stands.
QString GeneralDateTimeToText(QStringView Format, TDateTime DateTime,
                              const LocaleSettings& Locale = CurrentLocaleSettings());
