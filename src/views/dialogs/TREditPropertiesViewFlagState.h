#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"

#include <QDialog>

class QGridLayout;
class TRStaticText;

// Edits the five background colours of the flag state view and its font. The
// colours show on swatches named after the flags; the font shows on a sample
// whose background stays silver.
class TREditPropertiesViewFlagState : public QDialog
{
    Q_OBJECT

public:
    explicit TREditPropertiesViewFlagState(QWidget* Parent = nullptr);

    TColor GetFinishColor() const;
    void SetFinishColor(TColor Value);
    TColor GetGreenColor() const;
    void SetGreenColor(TColor Value);
    TColor GetRedColor() const;
    void SetRedColor(TColor Value);
    TColor GetYellowColor() const;
    void SetYellowColor(TColor Value);
    TColor GetUndefinedColor() const;
    void SetUndefinedColor(TColor Value);
    TRFont GetFont() const;
    void SetFont(const TRFont& Value);

private:
    TRStaticText* AddSwatch(QGridLayout& Colors, int Row, const QString& Flag, TColor Color);
    void bFontClick();
    void bFontColorClick();

    TRStaticText* stFinish = nullptr;
    TRStaticText* stGreen = nullptr;
    TRStaticText* stRed = nullptr;
    TRStaticText* stYellow = nullptr;
    TRStaticText* stUndefined = nullptr;
    TRStaticText* stFont = nullptr;
};
