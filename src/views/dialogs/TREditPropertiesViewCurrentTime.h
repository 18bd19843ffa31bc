#pragma once

#include "views/dialogs/TREditPropertiesViewTimeBase.h"

// The property dialog of the view TRViewCurrentTime.
class TREditPropertiesViewCurrentTime final : public TREditPropertiesViewTimeBase
{
    Q_OBJECT

public:
    TREditPropertiesViewCurrentTime();
};
