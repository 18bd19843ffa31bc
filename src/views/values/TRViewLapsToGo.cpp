/*
 * Shows the model's laps to go as a number, or "-" when the count equals UnknownLapsToGo; the
 * dialog edits only the shared text settings.
 */
#include "views/values/TRViewLapsToGo.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewLapsToGo.h"

namespace {
// The count of laps to go that stands for none.
constexpr qint32 UnknownLapsToGo = 9999;
} // namespace

TRViewLapsToGo::TRViewLapsToGo(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewLapsToGo::ModelText(const TRVelmoraInfo& Info) const
{
    const qint32 lapsToGo = Info.GetLapsToGo();
    // For example, 9999 gives "-" and 3 gives "3".
    return lapsToGo == UnknownLapsToGo ? QStringLiteral("-") : QString::number(lapsToGo);
}

void TRViewLapsToGo::PropertiesClick()
{
    TREditPropertiesViewLapsToGo dialog;
    EditProperties(dialog);
}
