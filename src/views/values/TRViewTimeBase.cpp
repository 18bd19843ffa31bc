/*
 * Adds a time format to the text view. The property dialog edits it through EditProperties
 * callbacks, and layouts keep it as "timeFormat" between viewColor and font.
 */
#include "views/values/TRViewTimeBase.h"

#include "foundation/TextCompare.h"
#include "views/dialogs/TREditPropertiesViewTimeBase.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QDomElement>

TRViewTimeBase::TRViewTimeBase(QWidget* Parent, const QString& ViewClassName, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName, EndUserMode)
{}

void TRViewTimeBase::EditTimeProperties(TREditPropertiesViewTimeBase& Dialog)
{
    EditProperties(
        Dialog, [&] { Dialog.SetTimeFormat(timeFormat); },
        [&] { SetTimeFormat(Dialog.GetTimeFormat()); });
}

void TRViewTimeBase::SaveSettings(QDomElement& Viewer)
{
    SaveBounds(Viewer);
    SaveAlignment(Viewer);
    SaveViewColor(Viewer);
    XmlAddValue(Viewer, QStringLiteral("timeFormat"), timeFormat);
    SaveFont(Viewer);
}

void TRViewTimeBase::LoadSetting(const QDomElement& Setting)
{
    // A loaded format shows at the next Update; all other elements go to the base.
    if (SameCompareText(Setting.tagName(), u"timeFormat"))
        SetTimeFormat(Setting.text());
    else
        TRViewTextBase::LoadSetting(Setting);
}
