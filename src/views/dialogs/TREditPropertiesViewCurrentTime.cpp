/*
 * Builds the current time dialog on the time base and offers it only the five time-of-day formats.
 */
#include "views/dialogs/TREditPropertiesViewCurrentTime.h"

#include "views/dialogs/TimeFormatLists.h"

TREditPropertiesViewCurrentTime::TREditPropertiesViewCurrentTime()
    : TREditPropertiesViewTimeBase(QStringLiteral("Edit Current time view properties"),
                                   TimeOfDayFormats())
{}
