#pragma once

#include "views/dialogs/TREditPropertiesViewTimeBase.h"

// The property dialog of the view TRViewBestLapTime.
class TREditPropertiesViewBestLapTime final : public TREditPropertiesViewTimeBase
{
    Q_OBJECT

public:
    TREditPropertiesViewBestLapTime();
};
