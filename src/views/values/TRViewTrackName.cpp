/*
 * Shows the model's track name only when a track is set and its length is not 0, and an empty text
 * otherwise; the name itself is not checked.
 */
#include "views/values/TRViewTrackName.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewTrackName.h"

TRViewTrackName::TRViewTrackName(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewTrackName::ModelText(const TRVelmoraInfo& Info) const
{
    const TRTrackInfo* track = Info.GetTrack();
    return track && track->GetLength() != 0 ? track->GetName() : QString();
}

void TRViewTrackName::PropertiesClick()
{
    TREditPropertiesViewTrackName dialog;
    EditProperties(dialog);
}
