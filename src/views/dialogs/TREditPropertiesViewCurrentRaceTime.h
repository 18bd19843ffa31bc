#pragma once

#include "views/dialogs/TREditPropertiesViewTimeBase.h"

// The property dialog of the view TRViewCurrentRaceTime.
class TREditPropertiesViewCurrentRaceTime final : public TREditPropertiesViewTimeBase
{
    Q_OBJECT

public:
    TREditPropertiesViewCurrentRaceTime();
};
