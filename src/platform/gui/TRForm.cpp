/*
 * Makes the colour panel a frameless top-level window by giving it no parent.
 */
#include "platform/gui/TRForm.h"

TRForm::TRForm(const QString& Name, TColor Color)
    : TRPanel(Name, Color, nullptr, Qt::Window | Qt::FramelessWindowHint)
{}
