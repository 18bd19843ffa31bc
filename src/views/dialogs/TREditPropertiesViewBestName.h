#pragma once

#include "views/dialogs/TREditPropertiesViewSampleBase.h"

// The property dialog of the view TRViewBestName.
class TREditPropertiesViewBestName final : public TREditPropertiesViewSampleBase
{
    Q_OBJECT

public:
    TREditPropertiesViewBestName();
};
