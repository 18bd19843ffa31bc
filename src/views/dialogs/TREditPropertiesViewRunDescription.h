#pragma once

#include "views/dialogs/TREditPropertiesViewSampleBase.h"

// The property dialog of the view TRViewRunDescription.
class TREditPropertiesViewRunDescription final : public TREditPropertiesViewSampleBase
{
    Q_OBJECT

public:
    TREditPropertiesViewRunDescription();
};
