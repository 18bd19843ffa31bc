/*
 * Best-lap-time view: formats the model's best lap time in the view's chosen time format and edits
 * its properties through TRViewTimeBase's time-property editing.
 */
#include "views/values/TRViewBestLapTime.h"

#include "foundation/DateTimeFormat.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewBestLapTime.h"

TRViewBestLapTime::TRViewBestLapTime(QWidget* Parent, bool EndUserMode)
    : TRViewTimeBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewBestLapTime::ModelText(const TRVelmoraInfo& Info) const
{
    const TMicroTime bestLapTime = Info.GetBestLapTime();
    // A time of zero or less means there is no best lap, so the text is empty and no zero time is
    // formatted.
    return bestLapTime > 0 ? FormatTime(GetTimeFormat(), bestLapTime) : QString();
}

void TRViewBestLapTime::PropertiesClick()
{
    TREditPropertiesViewBestLapTime dialog;
    EditTimeProperties(dialog);
}
