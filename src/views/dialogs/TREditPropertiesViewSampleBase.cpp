/*
 * Builds a dialog whose first row is a static sample; the sample is created before PlaceSample
 * runs, so the first ShowLook already finds it.
 */
#include "views/dialogs/TREditPropertiesViewSampleBase.h"

#include "platform/gui/TRStaticText.h"
#include "views/dialogs/SamplePicks.h"

namespace {
// Every dialog built on this base gets a sample that is 240 by 48.
constexpr QSize SampleSize(240, 48);
} // namespace

TREditPropertiesViewSampleBase::TREditPropertiesViewSampleBase(const QString& Caption,
                                                               const QString& SampleText)
    : TREditPropertiesViewTextBase(Caption)
    , stFont(CreateSample(this, QStringLiteral("stFont"), SampleText, SampleSize))
{
    PlaceSample(stFont);
}

// The sample takes all three values through the base's getters.
void TREditPropertiesViewSampleBase::ShowLook()
{
    stFont->SetColor(GetViewColor());
    stFont->SetFont(GetFont());
    stFont->SetAlignment(GetAlignment());
}
