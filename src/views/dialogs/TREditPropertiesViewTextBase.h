#pragma once

#include "platform/gui/TAlignment.h"
#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"

#include <QDialog>

class QGridLayout;

// The property dialog of a value view: "..." buttons for the font, the font
// colour and the background colour, the alignment group, OK and Cancel. What
// it edits shows on the member's sample (or editor) in the first row. The
// caller fills it through the setters, runs it and reads the getters only after
// OK. Without a parent it opens centred on the screen.
class TREditPropertiesViewTextBase : public QDialog
{
    Q_OBJECT

public:
    TColor GetViewColor() const { return viewColor; }
    void SetViewColor(TColor Value);
    const TRFont& GetFont() const { return textFont; }
    void SetFont(const TRFont& Value);
    TAlignment GetAlignment() const { return alignment; }
    // The alignment group keeps its selection.
    void SetAlignment(TAlignment Value);

protected:
    explicit TREditPropertiesViewTextBase(const QString& Caption);

    // Puts the sample or editor in the first row and shows the look on it.
    // Each member's constructor calls it once.
    void PlaceSample(QWidget* Sample);
    // Adds a row of a label and a field below the alignment group.
    void AddRow(QWidget* Label, QWidget* Field);
    // Shows colour, font and alignment on the sample.
    virtual void ShowLook() = 0;

private:
    void bFontClick();
    void bFontColorClick();
    void bViewColorClick();
    void rgAlignClick(int Item);
    void AddButtonRow(const QString& LabelName, const QString& LabelText, const QString& ButtonName,
                      void (TREditPropertiesViewTextBase::*Click)());
    void AddAlignGroup();

    QGridLayout* rows;
    int nextRow = 1; // row 0 is the sample's
    TColor viewColor = Colors::clSilver;
    TRFont textFont;
    TAlignment alignment = TAlignment::taCenter;
};
