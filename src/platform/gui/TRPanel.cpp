/*
 * Fills a widget with one colour by setting its palette's Window role.
 */
#include "platform/gui/TRPanel.h"

TRPanel::TRPanel(const QString& Name, TColor Color, QWidget* Parent, Qt::WindowFlags Flags)
    : QWidget(Parent, Flags)
{
    setObjectName(Name);
    // Without auto-fill, the Window colour set below would never be painted.
    setAutoFillBackground(true);
    SetColor(Color);
}

void TRPanel::SetColor(TColor Value)
{
    color = Value;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(Value, palette().color(QPalette::Window)));
    setPalette(colors);
}
