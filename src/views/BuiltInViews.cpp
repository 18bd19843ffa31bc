#include "views/BuiltInViews.h"

#include "views/ViewRegistry.h"
#include "views/values/TRViewBestLap.h"
#include "views/values/TRViewBestLapTime.h"
#include "views/values/TRViewBestName.h"
#include "views/values/TRViewBestSpeed.h"
#include "views/values/TRViewCurrentRaceTime.h"
#include "views/values/TRViewCurrentTime.h"
#include "views/values/TRViewLabel.h"
#include "views/values/TRViewLapsToGo.h"
#include "views/values/TRViewRaceTimeToGo.h"
#include "views/values/TRViewRunDescription.h"
#include "views/values/TRViewTrackLength.h"
#include "views/values/TRViewTrackName.h"
#include "views/values/TRViewXMLDescription.h"

namespace {
template <class View>
void Register(TRViewCreateProc CreateProc)
{
    RegisterViewClass(View::ViewClassName.toString(), std::move(CreateProc));
}
} // namespace

void RegisterBuiltInViews()
{
    // The flag state view and the practice/qualifying and race tables register here.

    Register<TRViewRunDescription>(CreateViewRunDescription);
    Register<TRViewLabel>(CreateViewLabel);
    Register<TRViewBestLapTime>(CreateViewBestLapTime);
    Register<TRViewLapsToGo>(CreateViewLapsToGo);
    Register<TRViewCurrentRaceTime>(CreateViewCurrentRaceTime);
    Register<TRViewCurrentTime>(CreateViewCurrentTime);
    Register<TRViewXMLDescription>(CreateViewXMLDescription);
    Register<TRViewBestLap>(CreateViewBestLap);
    Register<TRViewBestSpeed>(CreateViewBestSpeed);
    Register<TRViewTrackLength>(CreateViewTrackLength);
    Register<TRViewTrackName>(CreateViewTrackName);

    // The at-the-line table and the flag picture view register here.

    Register<TRViewRaceTimeToGo>(CreateViewRaceTimeToGo);

    // The picture view registers here.

    Register<TRViewBestName>(CreateViewBestName);
}
