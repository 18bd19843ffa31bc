/*
 * Works out a speed from the model's track length and best lap time and shows it with two
 * decimals, or shows nothing when either is unusable.
 */
#include "views/values/TRViewBestSpeed.h"

#include "racedata/TRVelmoraInfo.h"
#include "views/dialogs/TREditPropertiesViewBestSpeed.h"
#include "views/values/FloatText.h"

TRViewBestSpeed::TRViewBestSpeed(QWidget* Parent, bool EndUserMode)
    : TRViewTextBase(Parent, ViewClassName.toString(), EndUserMode)
{}

QString TRViewBestSpeed::ModelText(const TRVelmoraInfo& Info) const
{
    const TMicroTime bestLapTime = Info.GetBestLapTime();
    const TRTrackInfo* track = Info.GetTrack();
    // No best lap, no track, or a track length not above zero gives the empty text.
    if (bestLapTime <= 0 || !track || !(track->GetLength() > 0))
        return {};
    // Microseconds are converted to hours. For example, a 90-second lap is 90,000,000 µs, or 0.025
    // hours, so a track of length 2.5 gives 100.00.
    const long double hours =
        bestLapTime / static_cast<long double>(MicroTime::MicrosecondsPerHour);
    // A speed too great for the number type shows nothing.
    return FixedFloatText(track->GetLength() / hours, 2);
}

void TRViewBestSpeed::PropertiesClick()
{
    TREditPropertiesViewBestSpeed dialog;
    EditProperties(dialog);
}
