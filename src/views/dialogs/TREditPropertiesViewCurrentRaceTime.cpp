/*
 * Builds the current race time dialog on the time base and offers it the duration format list,
 * which ends with "bb:nn:ss".
 */
#include "views/dialogs/TREditPropertiesViewCurrentRaceTime.h"

#include "views/dialogs/TimeFormatLists.h"

TREditPropertiesViewCurrentRaceTime::TREditPropertiesViewCurrentRaceTime()
    : TREditPropertiesViewTimeBase(QStringLiteral("Edit Current race time view properties"),
                                   DurationFormats())
{}
