/*
 * Best-lap view: takes its text from the model's best-lap number and edits its properties through
 * its own dialog and the shared text-view editing.
 */
#include "views/values/TRViewBestLap.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewBestLap.h"

TRViewBestLap::TRViewBestLap(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewBestLap::ModelText(const TRVelmoraInfo& Info) const
{
    // A best lap time of 0 or less means there is no best lap, so no number is shown.
    return Info.GetBestLapTime() > 0 ? QString::number(Info.GetBestLapNumber()) : QString();
}

void TRViewBestLap::PropertiesClick()
{
    TREditPropertiesViewBestLap dialog;
    EditProperties(dialog);
}
