/*
 * Fills the view registry with every built-in view class. Each registration pairs the class's
 * declared name with a factory that builds the view on a given parent panel through
 * TRViewBase::Create, so the view is subscribed to its channels once it is shared. CreateView
 * later walks the entries in this order, and the first name that matches wins.
 */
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

namespace {
// View under the class name that it declares, made on the parent panel.
template <class View>
void RegisterView()
{
    // The name comes from the class's static ViewClassName, so a layout file's className must
    // match it by SameCompareText for CreateView to find this entry.
    RegisterViewClass(View::ViewClassName.toString(),
                      [](QWidget* Parent) -> std::shared_ptr<IRViewBase> {
                          // Create makes the view shared before subscribing it, which a plain
                          // make_shared would not do; the resulting shared_ptr<View> converts to
                          // the interface pointer.
                          return TRViewBase::Create<View>(Parent);
                      });
}
} // namespace

void RegisterBuiltInViews()
{
    // Order matters only when two classes declare the same name, since the registry keeps both and
    // lookup returns the earlier one.
    RegisterView<TRViewFlagState>();
    RegisterView<TRViewPQInfo>();
    RegisterView<TRViewRaceInfo>();
    RegisterView<TRViewRunDescription>();
    RegisterView<TRViewLabel>();
    RegisterView<TRViewBestLapTime>();
    RegisterView<TRViewLapsToGo>();
    RegisterView<TRViewCurrentRaceTime>();
    RegisterView<TRViewCurrentTime>();
    RegisterView<TRViewXMLDescription>();
    RegisterView<TRViewBestLap>();
    RegisterView<TRViewBestSpeed>();
    RegisterView<TRViewTrackLength>();
    RegisterView<TRViewTrackName>();
    RegisterView<TRViewAtTheLineInfo>();
    RegisterView<TRViewFlagPicture>();
    RegisterView<TRViewRaceTimeToGo>();
    RegisterView<TRViewPicture>();
    RegisterView<TRViewBestName>();
}
