#pragma once

#include "platform/gui/TColor.h"

#include <QSize>

class QString;
class QWidget;
class TRStaticText;

// A framed sample of at least MinimumSize that shows Caption; the property
// dialogs show their colours and fonts on it.
TRStaticText* CreateSample(QWidget* Parent, const QString& Name, const QString& Caption,
                           QSize MinimumSize);

// The colour and font dialogs run on a sample of a property dialog: each is
// preset with what the sample shows, shows the choice on the sample and says
// whether the user confirmed it. Cancelling changes nothing.

// The sample's background.
bool PickSampleColor(QWidget* Parent, TRStaticText& Sample);
// The colour of the sample's font, its text colour.
bool PickSampleFontColor(QWidget* Parent, TRStaticText& Sample);
// The face, size and styles of the sample's font; its colour stays.
bool PickSampleFont(QWidget* Parent, TRStaticText& Sample);

void SetSampleFontColor(TRStaticText& Sample, TColor Color);
