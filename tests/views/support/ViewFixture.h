#pragma once

#include "racedata/TRVelmoraInfo.h"
#include "views/TRViewBase.h"

#include <QWidget>

#include <memory>

// A view of class View on its own panel, with a race model at hand that the
// view does not know until the test hands it over. The view is detached at the
// end, so that no channel keeps it beyond the test.
template <class View>
struct ViewFixture
{
    explicit ViewFixture(bool EndUserMode = BuildSwitches::EndUserMode)
        : view(TRViewBase::Create<View>(&panel, EndUserMode))
    {}
    ~ViewFixture() { view->Detach(); }
    ViewFixture(const ViewFixture&) = delete;
    ViewFixture& operator=(const ViewFixture&) = delete;

    QWidget* Control() const { return view->GetControl(); }

    QWidget panel;
    TRVelmoraInfo model;
    std::shared_ptr<View> view;
};
