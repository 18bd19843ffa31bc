/*
 * Shows the timing computer's time of day as text. ModelText formats it with the view's time
 * format, and the property dialog edits that format through the time base.
 */
#include "views/values/TRViewCurrentTime.h"

#include "foundation/DateTimeFormat.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewCurrentTime.h"

TRViewCurrentTime::TRViewCurrentTime(QWidget* Parent, bool EndUserMode)
    : TRViewTimeBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewCurrentTime::ModelText(const TRVelmoraInfo& Info) const
{
    return FormatTime(GetTimeFormat(), Info.GetCurrentTime());
}

void TRViewCurrentTime::PropertiesClick()
{
    TREditPropertiesViewCurrentTime dialog;
    EditTimeProperties(dialog);
}
