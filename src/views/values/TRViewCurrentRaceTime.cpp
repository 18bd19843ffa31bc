/*
 * Current-race-time view: formats the model's race time as a duration in the view's time format
 * and edits its properties through TRViewTimeBase's time-property editing.
 */
#include "views/values/TRViewCurrentRaceTime.h"

#include "foundation/DateTimeFormat.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewCurrentRaceTime.h"

TRViewCurrentRaceTime::TRViewCurrentRaceTime(QWidget* Parent, bool EndUserMode)
    : TRViewTimeBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewCurrentRaceTime::ModelText(const TRVelmoraInfo& Info) const
{
    // There is no zero check here, so the race time goes to the formatter even before the race has
    // run.
    return FormatDurationAs(GetTimeFormat(), Info.GetRaceTime());
}

void TRViewCurrentRaceTime::PropertiesClick()
{
    TREditPropertiesViewCurrentRaceTime dialog;
    EditTimeProperties(dialog);
}
