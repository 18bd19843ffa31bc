#pragma once

#include "views/dialogs/TREditPropertiesViewSampleBase.h"

// The property dialog of the view TRViewTrackLength.
class TREditPropertiesViewTrackLength final : public TREditPropertiesViewSampleBase
{
    Q_OBJECT

public:
    TREditPropertiesViewTrackLength();
};
