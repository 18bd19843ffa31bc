#pragma once

#include "platform/gui/TAlignment.h"
#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"

#include <QLabel>

// A text control that keeps its colour, font and alignment as layouts store
// them. Its text is plain: "&" and markup show as they are. Words wrap at the
// control's width; the text is centred between top and bottom.
class TRStaticText : public QLabel
{
    Q_OBJECT

public:
    static constexpr int TextMargin = 6;

    explicit TRStaticText(QWidget* Parent);

    TColor GetColor() const { return color; }
    void SetColor(TColor Value);
    const TRFont& GetFont() const { return textFont; }
    void SetFont(const TRFont& Value);
    TAlignment GetAlignment() const { return alignment; }
    void SetAlignment(TAlignment Value);

private:
    TColor color = Colors::clBtnFace;
    TRFont textFont;
    TAlignment alignment = TAlignment::taLeftJustify;
};
