#pragma once

#include "views/dialogs/TREditPropertiesViewSampleBase.h"

// The property dialog of the view TRViewBestSpeed.
class TREditPropertiesViewBestSpeed final : public TREditPropertiesViewSampleBase
{
    Q_OBJECT

public:
    TREditPropertiesViewBestSpeed();
};
