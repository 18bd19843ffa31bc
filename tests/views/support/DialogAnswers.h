#pragma once

#include "platform/gui/DialogSeam.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFontDialog>
#include <QTest>

#include <functional>
#include <optional>

// Answers the modal seam as a person would while the object lives. A colour
// dialog takes NextColor and a font dialog NextFont, or is cancelled when that
// is empty; every other dialog goes to OnDialog, which fills it in and says how
// it closed.
class DialogAnswers
{
public:
    explicit DialogAnswers(std::function<int(QDialog&)> OnDialog)
        : onDialog(std::move(OnDialog))
    {
        ModalDialogs::SetDialogAnswer([this](QDialog& dialog) { return Answer(dialog); });
    }
    ~DialogAnswers() { ModalDialogs::SetDialogAnswer({}); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    std::optional<QColor> NextColor;
    std::optional<QFont> NextFont;
    // The font that the font dialog held when it was confirmed.
    QFont ChosenFont;

    // Shows Dialog, waits until it can take input and clicks the button of that name.
    static int ShowAndClick(QDialog& Dialog, const QString& ButtonName)
    {
        Dialog.show();
        if (!QTest::qWaitForWindowExposed(&Dialog))
            return QDialog::Rejected;
        if (auto* button = Dialog.findChild<QAbstractButton*>(ButtonName))
            button->click();
        return Dialog.result();
    }

private:
    int Answer(QDialog& dialog)
    {
        if (auto* colors = qobject_cast<QColorDialog*>(&dialog)) {
            if (!NextColor)
                return QDialog::Rejected;
            colors->setCurrentColor(*NextColor);
            return QDialog::Accepted;
        }
        if (auto* fonts = qobject_cast<QFontDialog*>(&dialog)) {
            if (!NextFont)
                return QDialog::Rejected;
            fonts->setCurrentFont(*NextFont);
            ChosenFont = fonts->currentFont();
            return QDialog::Accepted;
        }
        return onDialog(dialog);
    }

    std::function<int(QDialog&)> onDialog;
};
