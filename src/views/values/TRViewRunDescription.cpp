/*
 * Shows the description of the model's current run, or an empty text when the model has no run;
 * the dialog edits only the shared text settings.
 */
#include "views/values/TRViewRunDescription.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewRunDescription.h"

TRViewRunDescription::TRViewRunDescription(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewRunDescription::ModelText(const TRVelmoraInfo& Info) const
{
    const TRRunInfo* run = Info.GetRun();
    return run ? run->GetDescription() : QString();
}

void TRViewRunDescription::PropertiesClick()
{
    TREditPropertiesViewRunDescription dialog;
    EditProperties(dialog);
}
