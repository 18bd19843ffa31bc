#pragma once

#include "platform/gui/TAlignment.h"

#include <QAbstractSpinBox>
#include <QString>

#include <optional>

class QAbstractButton;

// A field for an integer with up and down buttons. Its text is what counts:
// Value() reads the text as it stands, so a number outside MinValue..MaxValue
// or no number at all can be read until the field brings it into range when
// the focus leaves. Enter clicks the window's default button and Escape its
// cancel button (the Cancel of a QDialogButtonBox), so the field confirms or
// cancels its dialog like any other control.
class TPBSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit TPBSpinEdit(QWidget* Parent = nullptr);

    int MinValue() const { return minValue; }
    void SetMinValue(int Value) { minValue = Value; }
    int MaxValue() const { return maxValue; }
    void SetMaxValue(int Value) { maxValue = Value; }

    // The text as a decimal integer, 0 when it is no number; no bound applies.
    int Value() const;
    // Shows CheckValue(NewValue).
    void SetValue(int NewValue);
    // NewValue brought into MinValue..MaxValue; no bound applies when they
    // are equal.
    int CheckValue(int NewValue) const;

    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment Value);
    // Selects the whole text when the field takes the focus; true for a new field.
    bool AutoSelect() const { return autoSelect; }
    void SetAutoSelect(bool Value) { autoSelect = Value; }
    QString Version() const { return QStringLiteral("4.00.00.00"); }

    void stepBy(int Steps) override;
    QValidator::State validate(QString& Input, int& Pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The text as a decimal integer; nothing when it is no number.
    std::optional<int> TextNumber() const;
    // Clicks Button, or beeps when there is none.
    void ClickForm(QAbstractButton* Button);

    int minValue = 0;
    int maxValue = 0;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool autoSelect = true;
    // Select the whole text again when the left button is released.
    bool selectOnRelease = false;
};
