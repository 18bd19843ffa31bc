/*
 * Shows the model's track length as GeneralFloatText gives it, or an empty text when there is no
 * track or its length is 0; the dialog edits only the shared settings.
 */
#include "views/values/TRViewTrackLength.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewTrackLength.h"
#include "views/values/FloatText.h"

TRViewTrackLength::TRViewTrackLength(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewTrackLength::ModelText(const TRVelmoraInfo& Info) const
{
    const TRTrackInfo* track = Info.GetTrack();
    // A length that is no number shows nothing.
    return track && track->GetLength() != 0 ? GeneralFloatText(track->GetLength()) : QString();
}

void TRViewTrackLength::PropertiesClick()
{
    TREditPropertiesViewTrackLength dialog;
    EditProperties(dialog);
}
