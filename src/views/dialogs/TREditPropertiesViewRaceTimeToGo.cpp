/*
 * Builds the race time to go dialog on the time base and offers it the duration format list, which
 * ends with "bb:nn:ss".
 */
#include "views/dialogs/TREditPropertiesViewRaceTimeToGo.h"

#include "views/dialogs/TimeFormatLists.h"

TREditPropertiesViewRaceTimeToGo::TREditPropertiesViewRaceTimeToGo()
    : TREditPropertiesViewTimeBase(QStringLiteral("Edit race time to go view properties"),
                                   DurationFormats())
{}
