#include "views/BuiltInViews.h"

#include "views/ViewRegistry.h"
#include "views/tables/TRViewAtTheLineInfo.h"
#include "views/tables/TRViewPQInfo.h"
#include "views/tables/TRViewRaceInfo.h"
#include "views/values/TRViewBestLap.h"
#include "views/values/TRViewBestLapTime.h"
#include "views/values/TRViewBestName.h"
#include "views/values/TRViewBestSpeed.h"
#include "views/values/TRViewCurrentRaceTime.h"
#include "views/values/TRViewCurrentTime.h"
#include "views/values/TRViewFlagPicture.h"
#include "views/values/TRViewFlagState.h"
#include "views/values/TRViewLabel.h"
#include "views/values/TRViewLapsToGo.h"
#include "views/values/TRViewPicture.h"
#include "views/values/TRViewRaceTimeToGo.h"
#include "views/values/TRViewRunDescription.h"
#include "views/values/TRViewTrackLength.h"
#include "views/values/TRViewTrackName.h"
#include "views/values/TRViewXMLDescription.h"

void RegisterBuiltInViews()
{
    RegisterViewClass(QStringLiteral("ViewFlagState"), CreateViewFlagState);
    RegisterViewClass(TRViewPQInfo::ViewClassName.toString(), CreateViewPQInfo);
    RegisterViewClass(TRViewRaceInfo::ViewClassName.toString(), CreateViewRaceInfo);
    RegisterViewClass(QStringLiteral("ViewRunDescription"), CreateViewRunDescription);
    RegisterViewClass(QStringLiteral("ViewLabel"), CreateViewLabel);
    RegisterViewClass(QStringLiteral("ViewBestLapTime"), CreateViewBestLapTime);
    RegisterViewClass(QStringLiteral("ViewLapsToGo"), CreateViewLapsToGo);
    RegisterViewClass(QStringLiteral("ViewCurrentRaceTime"), CreateViewCurrentRaceTime);
    RegisterViewClass(QStringLiteral("ViewCurrentTime"), CreateViewCurrentTime);
    RegisterViewClass(QStringLiteral("ViewXMLDescription"), CreateViewXMLDescription);
    RegisterViewClass(QStringLiteral("ViewBestLap"), CreateViewBestLap);
    RegisterViewClass(QStringLiteral("ViewBestSpeed"), CreateViewBestSpeed);
    RegisterViewClass(QStringLiteral("ViewTrackLength"), CreateViewTrackLength);
    RegisterViewClass(QStringLiteral("ViewTrackName"), CreateViewTrackName);
    RegisterViewClass(TRViewAtTheLineInfo::ViewClassName.toString(), CreateViewAtTheLineInfo);
    RegisterViewClass(QStringLiteral("ViewFlagPicture"), CreateViewFlagPicture);
    RegisterViewClass(QStringLiteral("ViewRaceTimeToGo"), CreateViewRaceTimeToGo);
    RegisterViewClass(QStringLiteral("ViewPicture"), CreateViewPicture);
    RegisterViewClass(QStringLiteral("ViewBestName"), CreateViewBestName);
}
