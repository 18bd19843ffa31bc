/*
 * Runs every modal dialog through ExecDialog, which either executes it or hands it to the answer
 * installed by SetDialogAnswer and closes it with the result that answer gives. The colour, font,
 * input and file helpers build a non-native dialog, run it through ExecDialog and turn a rejection
 * into an empty optional.
 */
#include "platform/gui/DialogSeam.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>

namespace ModalDialogs {
namespace {
DialogAnswer& InstalledAnswer()
{
    static DialogAnswer answer;
    return answer;
}

// Non-native dialogs are Qt widgets that tests can fill in.
void PrepareFileDialog(QFileDialog& Dialog, const FileChoice& Choice)
{
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setWindowTitle(Choice.Caption);
    Dialog.setNameFilter(Choice.Filter);
    Dialog.setDefaultSuffix(Choice.DefaultSuffix);
    const QFileInfo file(Choice.FileName);
    // Example: "/data/a.xml" starts in "/data" with "a.xml" selected; a relative "a.xml" starts in
    // Folder with the same selection.
    Dialog.setDirectory(file.isAbsolute() ? file.absolutePath() : Choice.Folder);
    if (!Choice.FileName.isEmpty())
        Dialog.selectFile(file.fileName());
}

std::optional<QString> ChosenFile(QFileDialog& Dialog)
{
    // An accepted dialog with no selected file still yields nothing.
    if (ExecDialog(Dialog) != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Dialog.selectedFiles().constFirst();
}
} // namespace

int ExecDialog(QDialog& Dialog)
{
    // Copied before the call, so an answer that installs another answer while it runs does not
    // destroy itself mid-call.
    const DialogAnswer answer = InstalledAnswer();
    if (!answer)
        return Dialog.exec();
    // Any value other than QDialog::Accepted counts as a rejection; accept or reject sets the
    // result that is returned below.
    if (answer(Dialog) == QDialog::Accepted)
        Dialog.accept();
    else
        Dialog.reject();
    return Dialog.result();
}

void SetDialogAnswer(DialogAnswer Answer)
{
    InstalledAnswer() = std::move(Answer);
}

std::optional<TColor> PickColor(QWidget* Parent, TColor Initial)
{
    QColorDialog dialog(ToQColor(Initial), Parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

std::optional<TRFont> PickFont(QWidget* Parent, const TRFont& Initial)
{
    QFontDialog dialog(Initial.ToQFont(), Parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // QFontDialog carries no colour, so Initial's colour is put back onto the chosen font.
    return TRFont::FromQFont(dialog.selectedFont(), Initial.Color);
}

std::optional<QString> InputBox(QWidget* Parent, const QString& Title, const QString& Prompt,
                                const QString& Value)
{
    QInputDialog dialog(Parent);
    dialog.setWindowTitle(Title);
    dialog.setLabelText(Prompt);
    dialog.setTextValue(Value);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> OpenFileName(QWidget* Parent, const FileChoice& Choice)
{
    QFileDialog dialog(Parent);
    PrepareFileDialog(dialog, Choice);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

std::optional<QString> SaveFileName(QWidget* Parent, const FileChoice& Choice)
{
    QFileDialog dialog(Parent);
    PrepareFileDialog(dialog, Choice);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts names that do not exist yet, which a file to be written needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return ChosenFile(dialog);
}

} // namespace ModalDialogs
