/*
 * Keeps a widget's single fill colour in its palette's Window role: autoFillBackground paints that
 * role, SetColor replaces it and GetColor reads it back.
 */
#include "shell/TRPanel.h"

TRPanel::TRPanel(const QString& Name, const QColor& Color, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(Name);
    setAutoFillBackground(true);
    SetColor(Color);
}

QColor TRPanel::GetColor() const
{
    return palette().color(QPalette::Window);
}

void TRPanel::SetColor(const QColor& Value)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Value);
    setPalette(colors);
}
