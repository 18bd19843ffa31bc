/*
 * Shows the model's flag status text in one static text, coloured by the flag that the text maps
 * to. Update reads the status, sets the text and picks one of five colour fields, and every colour
 * setter and the property dialog end in Update. Layouts keep the bounds, the five colours under
 * their field names and a "font" child. LoadSetting writes the colours straight into the fields
 * through ColorElements.
 */
#include "views/values/TRViewFlagState.h"

#include "foundation/TextCompare.h"
#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRStaticText.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewFlagState.h"
#include "views/layoutfile/ViewBounds.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QAction>
#include <QDomElement>
#include <QMenu>

TRViewFlagState::TRViewFlagState(QWidget* Parent, bool EndUserMode)
    : TRViewBase(QStringLiteral("TRViewFlagState"), new TRStaticText(Parent),
                 {ChannelName::MonitorInfo.toString()}, EndUserMode)
{
    TRStaticText* text = Text();
    AddMenuItem(GetPopupMenu(), QStringLiteral("properties"), [this] { PropertiesClick(); });
    GetPopupMenu()->addSeparator();

    text->setGeometry(DefaultValueViewBounds);
    TRFont font;
    font.Size = 12;
    font.Bold = true;
    text->SetFont(font);
    text->SetColor(Colors::clGreen);
    text->SetAlignment(TAlignment::taCenter);
    // Update changes nothing until a model is set, so the view starts with this text and the green
    // colour.
    text->setText(QStringLiteral("Green"));
    text->show();
    Update();
}

void TRViewFlagState::ObjectEvent(TRInfoObject*)
{
    Update();
}

void TRViewFlagState::Update()
{
    TRStaticText* text = Text();
    if (!text || !GetInfo())
        return;
    const QString& flagStatus = GetInfo()->GetFlagStatus();
    text->setText(flagStatus);
    // For example, a status that FlagOf maps to Red takes redColor, and any status mapped to
    // Undefined takes undefinedColor.
    text->SetColor(ColorOf(FlagOf(flagStatus)));
}

void TRViewFlagState::SetGreenColor(TColor Value)
{
    SetColor(greenColor, Value);
}

void TRViewFlagState::SetRedColor(TColor Value)
{
    SetColor(redColor, Value);
}

void TRViewFlagState::SetYellowColor(TColor Value)
{
    SetColor(yellowColor, Value);
}

void TRViewFlagState::SetFinishColor(TColor Value)
{
    SetColor(finishColor, Value);
}

void TRViewFlagState::SetUndefinedColor(TColor Value)
{
    SetColor(undefinedColor, Value);
}

TRFont TRViewFlagState::GetFont() const
{
    const TRStaticText* text = Text();
    return text ? text->GetFont() : TRFont();
}

void TRViewFlagState::PropertiesClick()
{
    TREditPropertiesViewFlagState dialog;
    dialog.SetFinishColor(finishColor);
    dialog.SetGreenColor(greenColor);
    dialog.SetRedColor(redColor);
    dialog.SetYellowColor(yellowColor);
    dialog.SetUndefinedColor(undefinedColor);
    dialog.SetFont(GetFont());
    // On cancel nothing changes; on OK each colour setter already runs Update, and the final call
    // comes after the font.
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    SetFinishColor(dialog.GetFinishColor());
    SetGreenColor(dialog.GetGreenColor());
    SetRedColor(dialog.GetRedColor());
    SetYellowColor(dialog.GetYellowColor());
    SetUndefinedColor(dialog.GetUndefinedColor());
    if (TRStaticText* text = Text())
        text->SetFont(dialog.GetFont());
    Update();
}

void TRViewFlagState::SaveSettings(QDomElement& Viewer)
{
    const TRStaticText* text = Text();
    // Without a control nothing is written, not even the colours, though they live in this object.
    if (!text)
        return;
    XmlSaveBounds(Viewer, text->geometry());
    // Colours are written as integers in ColorElements order: green, red, yellow, finish,
    // undefined.
    for (const auto& [element, field] : ColorElements())
        XmlAddValue(Viewer, element.toString(), QString::number(*field));
    QDomElement font = Viewer.ownerDocument().createElement(QStringLiteral("font"));
    XmlSaveFont(font, text->GetFont());
    Viewer.appendChild(font);
}

void TRViewFlagState::LoadSetting(const QDomElement& Setting)
{
    TRStaticText* text = Text();
    // A missing control or a true result from XmlLoadBound ends the search here.
    if (!text || XmlLoadBound(Setting, *text))
        return;
    const QString name = Setting.tagName();
    for (const auto& [element, field] : ColorElements()) {
        if (SameCompareText(name, element)) {
            *field = XmlToInteger(Setting.text());
            return;
        }
    }
    if (SameCompareText(name, u"font")) {
        // XmlLoadFont fills in the control's current font, which is then set back on the control.
        TRFont font = text->GetFont();
        XmlLoadFont(Setting, font);
        text->SetFont(font);
    }
}

void TRViewFlagState::Refresh()
{
    Update();
}

TRStaticText* TRViewFlagState::Text() const
{
    return static_cast<TRStaticText*>(GetControl());
}

void TRViewFlagState::SetColor(TColor& Field, TColor Value)
{
    // Writes through the reference into one of the five fields, then shows the state again.
    Field = Value;
    Update();
}

TColor TRViewFlagState::ColorOf(TRFlag Flag) const
{
    switch (Flag) {
    case TRFlag::Green:
        return greenColor;
    case TRFlag::Red:
        return redColor;
    case TRFlag::Yellow:
        return yellowColor;
    case TRFlag::Finish:
        return finishColor;
    case TRFlag::Undefined:
        break;
    }
    return undefinedColor;
}

// The pointers refer to this object's fields, so writing through them changes the view's colours.
std::array<std::pair<QStringView, TColor*>, 5> TRViewFlagState::ColorElements()
{
    return {{
        {u"greenColor", &greenColor},
        {u"redColor", &redColor},
        {u"yellowColor", &yellowColor},
        {u"finishColor", &finishColor},
        {u"undefinedColor", &undefinedColor},
    }};
}
