/*
 * Answers modal dialogs through the seam for the life of a DialogScript. The constructor installs
 * a handler that captures this, and the destructor removes it so the handler does not outlive the
 * object. Colour, font and file dialogs record what they offered before any scripted value
 * replaces it.
 */
#include "support/DialogScript.h"

#include "platform/gui/DialogSeam.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

namespace {
int Answer(bool Given)
{
    return Given ? QDialog::Accepted : QDialog::Rejected;
}
} // namespace

DialogScript::DialogScript()
{
    ModalDialogs::SetDialogAnswer([this](QDialog& dialog) {
        // Counted before any branch, so every dialog answered is counted.
        ++Dialogs;
        if (auto* colorDialog = qobject_cast<QColorDialog*>(&dialog)) {
            OfferedColor = colorDialog->currentColor();
            if (Color)
                colorDialog->setCurrentColor(*Color);
            return Answer(Color.has_value());
        }
        if (auto* fontDialog = qobject_cast<QFontDialog*>(&dialog)) {
            OfferedFont = fontDialog->currentFont();
            if (Font)
                fontDialog->setCurrentFont(*Font);
            return Answer(Font.has_value());
        }
        if (auto* fileDialog = qobject_cast<QFileDialog*>(&dialog)) {
            OfferedFolder = fileDialog->directory().absolutePath();
            OfferedFiles = fileDialog->selectedFiles();
            // All name filters are joined with ;; into one string so a test can compare them in
            // one step.
            OfferedFilter = fileDialog->nameFilters().join(u";;");
            if (File)
                fileDialog->selectFile(*File);
            return Answer(File.has_value());
        }
        if (Fill)
            Fill(dialog);
        return Result;
    });
}

DialogScript::~DialogScript()
{
    ModalDialogs::SetDialogAnswer({});
}

void ClickButton(QDialog& Dialog, const QString& Name)
{
    auto* button = Dialog.findChild<QPushButton*>(Name);
    // QVERIFY2 returns from this function on failure, so a missing button is never clicked.
    QVERIFY2(button, qPrintable(Name));
    button->click();
}
