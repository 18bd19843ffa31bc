/*
 * Shows the best-lap holder's first and last names, joined by JoinName with an empty middle part,
 * and edits its properties through its own dialog.
 */
#include "views/values/TRViewBestName.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/PersonNames.h"
#include "views/dialogs/TREditPropertiesViewBestName.h"

TRViewBestName::TRViewBestName(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewBestName::ModelText(const TRVelmoraInfo& Info) const
{
    const TRCompetitorInfo* holder = Info.GetBestLapCompetitor();
    // Both a missing holder and a best lap time of 0 give the empty text, so a holder without a
    // recorded time shows no name.
    if (!holder || Info.GetBestLapTime() == 0)
        return {};
    return JoinName(holder->GetFirstName(), QString(), holder->GetLastName());
}

void TRViewBestName::PropertiesClick()
{
    TREditPropertiesViewBestName dialog;
    EditProperties(dialog);
}
