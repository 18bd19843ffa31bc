#pragma once

#include "views/dialogs/TREditPropertiesViewSampleBase.h"

// The property dialog of the view TRViewLapsToGo.
class TREditPropertiesViewLapsToGo final : public TREditPropertiesViewSampleBase
{
    Q_OBJECT

public:
    TREditPropertiesViewLapsToGo();
};
