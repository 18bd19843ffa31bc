/*
 * Implements the single-value text views. The constructor styles one static text and adds the
 * "properties" menu item. Update shows ModelText for the current model and reapplies the colour,
 * and EditProperties runs a subclass's dialog. Subclasses add their own setting by passing fill
 * and take callbacks to EditProperties and by calling the Save pieces in their own order. Bounds
 * and font are read from and written to the control itself, so each accessor checks that the
 * control still exists.
 */
#include "views/values/TRViewTextBase.h"

#include "foundation/TextCompare.h"
#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRStaticText.h"
#include "views/dialogs/TREditPropertiesViewTextBase.h"
#include "views/layoutfile/ViewBounds.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QAction>
#include <QDomDocument>
#include <QDomElement>
#include <QMenu>

namespace {
constexpr int DefaultFontSize = 12;
} // namespace

TRViewTextBase::TRViewTextBase(QWidget* Parent, const QString& ViewClassName, bool EndUserMode,
                               QStringList Channels)
    : TRViewBase(u"TR" + ViewClassName, new TRStaticText(Parent), std::move(Channels), EndUserMode)
    , viewClassName(ViewClassName)
{
    TRStaticText* text = Text();
    text->setGeometry(DefaultValueViewBounds);
    // Face and colour stay those that the layout panel gives its controls.
    TRFont font;
    font.Size = DefaultFontSize;
    font.Bold = true;
    text->SetFont(font);
    // Uses the field's default, taCenter, so the control and the field agree from the start.
    text->SetAlignment(alignment);
    // A control made after its panel has been shown does not show by itself.
    text->show();

    QMenu* popup = GetPopupMenu();
    AddMenuItem(popup, QStringLiteral("properties"), [this] { PropertiesClick(); });
    popup->addSeparator();
    Update();
}

void TRViewTextBase::ObjectEvent(TRInfoObject*)
{
    Update();
}

void TRViewTextBase::Update()
{
    TRStaticText* text = Text();
    if (!text)
        return;
    if (const TRVelmoraInfo* info = GetInfo())
        text->setText(ModelText(*info));
    text->SetColor(viewColor);
}

void TRViewTextBase::SetViewColor(TColor Value)
{
    viewColor = Value;
    if (TRStaticText* text = Text())
        text->SetColor(Value);
}

void TRViewTextBase::SetAlignment(TAlignment Value)
{
    alignment = Value;
    if (TRStaticText* text = Text())
        text->SetAlignment(Value);
}

TRFont TRViewTextBase::GetFont() const
{
    const TRStaticText* text = Text();
    return text ? text->GetFont() : TRFont();
}

void TRViewTextBase::EditProperties(TREditPropertiesViewTextBase& Dialog,
                                    const std::function<void()>& FillOwn,
                                    const std::function<void()>& TakeOwn)
{
    // The shell may drop the view while its dialog is open.
    const auto keepAlive = weak_from_this().lock();
    Dialog.SetViewColor(viewColor);
    Dialog.SetFont(GetFont());
    // FillOwn runs after the font and before the alignment, and TakeOwn takes the same place
    // below.
    if (FillOwn)
        FillOwn();
    Dialog.SetAlignment(alignment);
    // Cancel returns before any setting is taken.
    if (ModalDialogs::ExecDialog(Dialog) != QDialog::Accepted)
        return;
    SetViewColor(Dialog.GetViewColor());
    SetFont(Dialog.GetFont());
    if (TakeOwn)
        TakeOwn();
    SetAlignment(Dialog.GetAlignment());
    // Shows the model text again, so a view's own setting, such as a caption or a time format,
    // appears at once.
    Update();
}

void TRViewTextBase::SaveSettings(QDomElement& Viewer)
{
    SaveBounds(Viewer);
    SaveAlignment(Viewer);
    SaveViewColor(Viewer);
    SaveFont(Viewer);
}

void TRViewTextBase::LoadSetting(const QDomElement& Setting)
{
    const QString name = Setting.tagName();
    const QString value = Setting.text();
    if (SameCompareText(name, u"viewColor")) {
        // Stored without touching the control, so it shows at the next Update.
        viewColor = XmlToInteger(value);
    } else if (SameCompareText(name, u"alignment")) {
        // A name that is no alignment keeps the current one.
        if (const std::optional<TAlignment> loaded = StrToAlignment(value))
            SetAlignment(*loaded);
    } else if (SameCompareText(name, u"font")) {
        // XmlLoadFont works on the control's current font, which is then set back.
        TRFont font = GetFont();
        XmlLoadFont(Setting, font);
        SetFont(font);
    } else if (TRStaticText* text = Text()) {
        // Every other element is offered to XmlLoadBound.
        XmlLoadBound(Setting, *text);
    }
}

void TRViewTextBase::SaveBounds(QDomElement& Viewer) const
{
    const TRStaticText* text = Text();
    // Without a control an empty rectangle is written, so the bounds are still saved.
    XmlSaveBounds(Viewer, text ? text->geometry() : QRect());
}

void TRViewTextBase::SaveAlignment(QDomElement& Viewer) const
{
    XmlAddValue(Viewer, QStringLiteral("alignment"), AlignmentToStr(alignment));
}

void TRViewTextBase::SaveViewColor(QDomElement& Viewer) const
{
    XmlAddValue(Viewer, QStringLiteral("viewColor"), QString::number(viewColor));
}

void TRViewTextBase::SaveFont(QDomElement& Viewer) const
{
    QDomElement font = Viewer.ownerDocument().createElement(QStringLiteral("font"));
    XmlSaveFont(font, GetFont());
    Viewer.appendChild(font);
}

TRStaticText* TRViewTextBase::Text() const
{
    return static_cast<TRStaticText*>(GetControl());
}

void TRViewTextBase::SetFont(const TRFont& Value)
{
    if (TRStaticText* text = Text())
        text->SetFont(Value);
}
