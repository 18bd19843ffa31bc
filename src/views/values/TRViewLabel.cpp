/*
 * Shows a fixed caption. ModelText ignores the model and returns it, the property dialog edits it
 * along with the shared settings, and layouts keep it as a "caption" element between viewColor and
 * alignment.
 */
#include "views/values/TRViewLabel.h"

#include "foundation/TextCompare.h"
#include "views/dialogs/TREditPropertiesViewLabel.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QDomElement>

TRViewLabel::TRViewLabel(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode, QStringList())
{}

QString TRViewLabel::ModelText(const TRVelmoraInfo&) const
{
    return caption;
}

void TRViewLabel::PropertiesClick()
{
    TREditPropertiesViewLabel dialog;
    EditProperties(
        dialog, [&] { dialog.SetCaption(caption); }, [&] { SetCaption(dialog.GetCaption()); });
}

void TRViewLabel::SaveSettings(QDomElement& Viewer)
{
    SaveBounds(Viewer);
    SaveViewColor(Viewer);
    XmlAddValue(Viewer, QStringLiteral("caption"), caption);
    SaveAlignment(Viewer);
    SaveFont(Viewer);
}

void TRViewLabel::LoadSetting(const QDomElement& Setting)
{
    // Every element other than "caption" goes to the base; a loaded caption shows at the next
    // Update.
    if (SameCompareText(Setting.tagName(), u"caption"))
        SetCaption(Setting.text());
    else
        TRViewTextBase::LoadSetting(Setting);
}
