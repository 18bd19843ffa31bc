/*
 * Builds the framed samples of the property dialogs and runs the modal colour and font pickers on
 * them. Each pick reads its preset from the sample, writes the choice back only when it is
 * confirmed, and returns whether it was. The font colour lives inside the sample's font, so
 * changing it sets the whole font again.
 */
#include "views/dialogs/SamplePicks.h"

#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRStaticText.h"

TRStaticText* CreateSample(QWidget* Parent, const QString& Name, const QString& Caption,
                           QSize MinimumSize)
{
    auto* sample = new TRStaticText(Parent);
    sample->setObjectName(Name);
    sample->setText(Caption);
    sample->setFrameShape(QFrame::Box);
    sample->setMinimumSize(MinimumSize);
    return sample;
}

bool PickSampleColor(QWidget* Parent, TRStaticText& Sample)
{
    // An empty optional means the dialog was cancelled, and the sample keeps its colour.
    const std::optional<TColor> color = ModalDialogs::PickColor(Parent, Sample.GetColor());
    if (color)
        Sample.SetColor(*color);
    return color.has_value();
}

bool PickSampleFontColor(QWidget* Parent, TRStaticText& Sample)
{
    const std::optional<TColor> color = ModalDialogs::PickColor(Parent, Sample.GetFont().Color);
    if (color)
        SetSampleFontColor(Sample, *color);
    return color.has_value();
}

bool PickSampleFont(QWidget* Parent, TRStaticText& Sample)
{
    const std::optional<TRFont> font = ModalDialogs::PickFont(Parent, Sample.GetFont());
    if (font)
        Sample.SetFont(*font);
    return font.has_value();
}

void SetSampleFontColor(TRStaticText& Sample, TColor Color)
{
    // Only Color changes; face, size and styles are carried over from the current font.
    TRFont font = Sample.GetFont();
    font.Color = Color;
    Sample.SetFont(font);
}
