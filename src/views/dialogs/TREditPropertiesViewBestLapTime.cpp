/*
 * Builds the best lap time dialog on the time base and offers it the lap-time format list.
 */
#include "views/dialogs/TREditPropertiesViewBestLapTime.h"

#include "views/dialogs/TimeFormatLists.h"

TREditPropertiesViewBestLapTime::TREditPropertiesViewBestLapTime()
    : TREditPropertiesViewTimeBase(QStringLiteral("Edit best lap time view properties"),
                                   LapTimeFormats())
{}
