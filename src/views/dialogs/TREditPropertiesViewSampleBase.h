#pragma once

#include "views/dialogs/TREditPropertiesViewTextBase.h"

class TRStaticText;

// A property dialog whose first row is a sample text, "stFont", that shows the
// chosen background colour, font, font colour and alignment.
class TREditPropertiesViewSampleBase : public TREditPropertiesViewTextBase
{
    Q_OBJECT

protected:
    TREditPropertiesViewSampleBase(const QString& Caption, const QString& SampleText);

    TRStaticText* Sample() const { return stFont; }
    void ShowLook() override;

private:
    TRStaticText* stFont;
};
