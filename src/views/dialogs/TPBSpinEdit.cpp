/*
 * A whole-number spin field that lets the user type only digits, signs, dots and control
 * characters, and decides whether the text is a number only when it is read. Values are clamped to
 * minValue..maxValue when set and when focus leaves, unless the two bounds are equal. Enter and
 * Escape click the window's default or cancel button, found in tab order, and keep the selection.
 * With autoSelect, a mouse click into the field selects the whole text once the button is
 * released.
 */
#include "views/dialogs/TPBSpinEdit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <limits>

namespace {
// What the field lets the user type: digits, signs, the decimal separator and
// control characters. Whether it is a number is decided when it is read.
bool AllowedText(QStringView Text)
{
    // An empty text passes, since all_of is true for an empty range, so the field can be cleared.
    return std::all_of(Text.begin(), Text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' ||
               c.category() == QChar::Other_Control;
    });
}

// The first button in Window's tab order that Wanted accepts.
QAbstractButton* FirstButton(QWidget* Window, const std::function<bool(QAbstractButton&)>& Wanted)
{
    // The focus chain is circular, so the walk ends on coming back to Window or at a null link.
    for (QWidget* w = Window->nextInFocusChain(); w && w != Window; w = w->nextInFocusChain()) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && Wanted(*button))
            return button;
    }
    return nullptr;
}

bool IsDefaultButton(QAbstractButton& Button)
{
    auto* push = qobject_cast<QPushButton*>(&Button);
    return push && push->isDefault();
}

bool IsCancelButton(QAbstractButton& Button)
{
    auto* box = qobject_cast<QDialogButtonBox*>(Button.parentWidget());
    // Only buttons inside a QDialogButtonBox count, and only those with the reject role, such as
    // the Cancel button of CreateOkCancelButtons.
    return box && box->buttonRole(&Button) == QDialogButtonBox::RejectRole;
}
} // namespace

TPBSpinEdit::TPBSpinEdit(QWidget* Parent)
    : QAbstractSpinBox(Parent)
{
    // Applies the stored alignment to the widget at once; the filter on the inner editor lets
    // eventFilter see its mouse releases.
    SetAlignment(alignment);
    lineEdit()->installEventFilter(this);
}

int TPBSpinEdit::Value() const
{
    // Text that is no number, such as "" or "1.5", reads as 0.
    return TextNumber().value_or(0);
}

void TPBSpinEdit::SetValue(int NewValue)
{
    // The value is clamped before it is written, so SetValue does not put an out-of-range number
    // into the text.
    lineEdit()->setText(QString::number(CheckValue(NewValue)));
}

int TPBSpinEdit::CheckValue(int NewValue) const
{
    // Equal bounds, for example both 0, mean no limit, and the value passes unchanged.
    if (minValue == maxValue)
        return NewValue;
    if (NewValue < minValue)
        return minValue;
    if (NewValue > maxValue)
        return maxValue;
    return NewValue;
}

void TPBSpinEdit::SetAlignment(TAlignment Value)
{
    alignment = Value;
    // Only the horizontal part of the alignment is kept; the text is always centred vertically.
    setAlignment((ToQtAlignment(Value) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void TPBSpinEdit::stepBy(int Steps)
{
    constexpr qint64 Lowest = std::numeric_limits<int>::min();
    constexpr qint64 Highest = std::numeric_limits<int>::max();
    // The sum is formed in 64 bits and clamped to int's range, so stepping up from the largest int
    // stays there instead of wrapping; SetValue then clamps it to minValue..maxValue.
    SetValue(int(std::clamp(qint64(Value()) + Steps, Lowest, Highest)));
}

QValidator::State TPBSpinEdit::validate(QString& Input, int&) const
{
    // Any text made only of allowed characters is Acceptable, even "+-."; TextNumber later reads
    // it as no number.
    return AllowedText(Input) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TPBSpinEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : StepUpEnabled | StepDownEnabled;
}

void TPBSpinEdit::keyPressEvent(QKeyEvent* Event)
{
    selectOnRelease = false;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is handled here so that it clicks the default button; when there is none,
        // ClickForm beeps.
        ClickForm(FirstButton(window(), IsDefaultButton));
        return;
    case Qt::Key_Escape:
        ClickForm(FirstButton(window(), IsCancelButton));
        return;
    default:
        break;
    }
    // Keys that produce no text, such as the arrows, give an empty text and pass on to the spin
    // box.
    if (!AllowedText(Event->text())) {
        QApplication::beep();
        return;
    }
    QAbstractSpinBox::keyPressEvent(Event);
}

void TPBSpinEdit::focusInEvent(QFocusEvent* Event)
{
    QAbstractSpinBox::focusInEvent(Event);
    if (!autoSelect)
        return;
    selectAll();
    // Only focus from a left mouse press that is still held needs the deferred select; keyboard
    // focus keeps the selection made just above.
    selectOnRelease = Event->reason() == Qt::MouseFocusReason &&
                      QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void TPBSpinEdit::focusOutEvent(QFocusEvent* Event)
{
    selectOnRelease = false;
    // A number outside the bounds is clamped on leaving, so with a range of 1..10 a typed 25
    // becomes 10; text that is no number stays as typed.
    if (const std::optional<int> value = TextNumber(); value && CheckValue(*value) != *value)
        SetValue(*value);
    QAbstractSpinBox::focusOutEvent(Event);
}

bool TPBSpinEdit::eventFilter(QObject* Watched, QEvent* Event)
{
    // The edit places the cursor while it handles the release, so the whole
    // text is selected once it has.
    if (Watched == lineEdit() && Event->type() == QEvent::MouseButtonRelease && selectOnRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        selectOnRelease = false;
        QMetaObject::invokeMethod(this, &QAbstractSpinBox::selectAll, Qt::QueuedConnection);
    }
    return QAbstractSpinBox::eventFilter(Watched, Event);
}

std::optional<int> TPBSpinEdit::TextNumber() const
{
    bool isNumber = false;
    const int value = text().toInt(&isNumber, 10);
    // toInt fails on an empty text, a dot, a lone sign or a value beyond int's range, and there is
    // then no number.
    return isNumber ? std::optional(value) : std::nullopt;
}

void TPBSpinEdit::ClickForm(QAbstractButton* Button)
{
    if (!Button) {
        QApplication::beep();
        return;
    }
    QLineEdit* edit = lineEdit();
    // The selection, or the cursor position with a length of 0, is saved before the click in case
    // the click changes it.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = int(edit->selectedText().size());
    Button->click();
    // Restored only while the field still has focus, that is, when the click left the dialog open
    // with focus here.
    if (hasFocus())
        edit->setSelection(start, length);
}
