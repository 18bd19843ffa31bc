#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// The one seam through which the program runs its modal dialogs: property
// dialogs, colour, font and file dialogs and the input box. Tests install an
// answer that fills the dialog in as a person would and says how it closes.
namespace ModalDialogs {

// Fills Dialog in and returns QDialog::Accepted or QDialog::Rejected.
using DialogAnswer = std::function<int(QDialog& Dialog)>;

// Runs Dialog modally (or through the installed answer) and returns its
// result: QDialog::Accepted for OK.
int ExecDialog(QDialog& Dialog);

// Answers every dialog from now on; an empty answer gives them back to the user.
void SetDialogAnswer(DialogAnswer Answer);

// The colour dialog preset with Initial; nothing when it is cancelled.
std::optional<TColor> PickColor(QWidget* Parent, TColor Initial);
// The font dialog preset with Initial's face, size and styles; the colour stays.
std::optional<TRFont> PickFont(QWidget* Parent, const TRFont& Initial);
// One line of text; nothing when cancelled.
std::optional<QString> InputBox(QWidget* Parent, const QString& Title, const QString& Prompt,
                                const QString& Value);

// A file dialog that starts at FileName in Folder (the folder of FileName
// when it has one) and offers Filter, for example "XML files (*.xml)".
struct FileChoice
{
    QString Caption;
    QString Folder;
    QString FileName;
    QString Filter;
    // Added to a name chosen without one, without the dot.
    QString DefaultSuffix;
};
// An existing file; nothing when cancelled.
std::optional<QString> OpenFileName(QWidget* Parent, const FileChoice& Choice);
// A file to write; an existing one is overwritten without asking.
std::optional<QString> SaveFileName(QWidget* Parent, const FileChoice& Choice);

} // namespace ModalDialogs
