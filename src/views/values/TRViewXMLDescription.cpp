/*
 * Gives a text view the XML description of the loaded info as its text, and opens its own
 * properties dialog through EditProperties.
 */
#include "views/values/TRViewXMLDescription.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewXMLDescription.h"

TRViewXMLDescription::TRViewXMLDescription(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewXMLDescription::ModelText(const TRVelmoraInfo& Info) const
{
    return Info.GetXmlDescription();
}

void TRViewXMLDescription::PropertiesClick()
{
    // The dialog lives on this stack frame, so EditProperties must be done with it before the
    // method returns.
    TREditPropertiesViewXMLDescription dialog;
    EditProperties(dialog);
}
