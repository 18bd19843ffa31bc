#pragma once

#include "platform/gui/TColor.h"

#include <QDialog>

class TRStaticText;

// The screen colours: the window's background, seen around the layout panel,
// and the colour of the panel and the top bar.
class TREditPropertiesMainScreenForm : public QDialog
{
    Q_OBJECT

public:
    explicit TREditPropertiesMainScreenForm(QWidget* Parent = nullptr);

    TColor GetBackgroundColor() const;
    void SetBackgroundColor(TColor Value);
    TColor GetScreenColor() const;
    void SetScreenColor(TColor Value);

private:
    void PickColor(TRStaticText& Swatch);

    TRStaticText* stColor;
    TRStaticText* stScreenColor;
};
