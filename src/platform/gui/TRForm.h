#pragma once

#include "platform/gui/TRPanel.h"

// A top-level window filled with one colour: the panel of a layout reads and
// writes the colour of the form it stands on.
class TRForm : public TRPanel
{
    Q_OBJECT

public:
    TRForm(const QString& Name, TColor Color);
};
