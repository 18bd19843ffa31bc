#pragma once

#include "platform/gui/TColor.h"

#include <QWidget>

// A borderless area filled with one colour on which other controls stand.
class TRPanel : public QWidget
{
    Q_OBJECT

public:
    TRPanel(const QString& Name, TColor Color, QWidget* Parent, Qt::WindowFlags Flags = {});

    TColor GetColor() const { return color; }
    void SetColor(TColor Value);

private:
    TColor color = Colors::clBtnFace;
};
