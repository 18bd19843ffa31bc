#include "platform/gui/TRStaticText.h"

TRStaticText::TRStaticText(QWidget* Parent)
    : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAutoFillBackground(true);
    // Text never touches the edges of its coloured box.
    setContentsMargins(TextMargin, 0, TextMargin, 0);
    SetColor(color);
    SetFont(textFont);
    SetAlignment(alignment);
}

void TRStaticText::SetColor(TColor Value)
{
    color = Value;
    QPalette colors = palette();
    const QColor window = ToQColor(Value, colors.color(QPalette::Window));
    // The views set their colour with every change of their text: a palette
    // set again would be resolved and repainted each time.
    if (colors.isBrushSet(QPalette::Active, QPalette::Window) &&
        colors.color(QPalette::Window) == window)
        return;
    colors.setColor(QPalette::Window, window);
    setPalette(colors);
}

void TRStaticText::SetFont(const TRFont& Value)
{
    textFont = Value;
    setFont(Value.ToQFont());
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, Value.PenColor());
    setPalette(colors);
}

void TRStaticText::SetAlignment(TAlignment Value)
{
    alignment = Value;
    setAlignment(ToQtAlignment(Value));
}
