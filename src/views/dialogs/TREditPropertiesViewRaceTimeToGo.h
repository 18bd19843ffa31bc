#pragma once

#include "views/dialogs/TREditPropertiesViewTimeBase.h"

// The property dialog of the view TRViewRaceTimeToGo.
class TREditPropertiesViewRaceTimeToGo final : public TREditPropertiesViewTimeBase
{
    Q_OBJECT

public:
    TREditPropertiesViewRaceTimeToGo();
};
