#include "views/dialogs/TREditPropertiesViewSampleBase.h"

#include "platform/gui/TRStaticText.h"

namespace {
constexpr QSize SampleSize(240, 48);
} // namespace

TREditPropertiesViewSampleBase::TREditPropertiesViewSampleBase(const QString& Caption,
                                                               const QString& SampleText)
    : TREditPropertiesViewTextBase(Caption)
    , stFont(new TRStaticText(this))
{
    stFont->setObjectName(QStringLiteral("stFont"));
    stFont->setText(SampleText);
    stFont->setFrameShape(QFrame::Box);
    stFont->setMinimumSize(SampleSize);
    PlaceSample(stFont);
}

void TREditPropertiesViewSampleBase::ShowLook()
{
    stFont->SetColor(GetViewColor());
    stFont->SetFont(GetFont());
    stFont->SetAlignment(GetAlignment());
}
