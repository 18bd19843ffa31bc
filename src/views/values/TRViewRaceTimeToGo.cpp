/*
 * Shows the time the race still has to run. ModelText formats the model's time to go as a duration
 * with the view's time format, which the dialog edits.
 */
#include "views/values/TRViewRaceTimeToGo.h"

#include "foundation/DateTimeFormat.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewRaceTimeToGo.h"

TRViewRaceTimeToGo::TRViewRaceTimeToGo(QWidget* Parent, bool EndUserMode)
    : TRViewTimeBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewRaceTimeToGo::ModelText(const TRVelmoraInfo& Info) const
{
    return FormatDurationAs(GetTimeFormat(), Info.GetTimeToGo());
}

void TRViewRaceTimeToGo::PropertiesClick()
{
    TREditPropertiesViewRaceTimeToGo dialog;
    EditTimeProperties(dialog);
}
