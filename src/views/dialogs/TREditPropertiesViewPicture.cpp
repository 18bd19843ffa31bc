/*
 * Builds a dialog that holds one file name in a line editor, next to a "..." button that opens a
 * file chooser; the caller sets the name, runs the dialog and reads it back.
 */
#include "views/dialogs/TREditPropertiesViewPicture.h"

#include "foundation/RegistrySettings.h"
#include "platform/gui/DialogSeam.h"
#include "views/dialogs/EllipsisButton.h"
#include "views/dialogs/LineEdit.h"
#include "views/dialogs/OkCancelButtons.h"
#include "views/values/PictureFile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TREditPropertiesViewPicture::TREditPropertiesViewPicture(QWidget* Parent)
    : QDialog(Parent)
    , eLabel(CreateLineEdit(QStringLiteral("eLabel"), this))
{
    setWindowTitle(QStringLiteral("Edit picture view properties"));
    QPushButton* bFont = CreateEllipsisButton(QStringLiteral("bFont"), this);
    connect(bFont, &QPushButton::clicked, this, &TREditPropertiesViewPicture::bFontClick);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(eLabel);
    fileRow->addWidget(bFont);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(CreateOkCancelButtons(*this));
}

QString TREditPropertiesViewPicture::GetFileName() const
{
    return eLabel->text();
}

void TREditPropertiesViewPicture::SetFileName(const QString& Value)
{
    eLabel->setText(Value);
}

void TREditPropertiesViewPicture::bFontClick()
{
    // The chooser preselects the name now in the editor and shows only the types that
    // PictureFileFilter lists.
    ModalDialogs::FileChoice choice;
    choice.Caption = QStringLiteral("Open");
    choice.Folder = GetProgramRootDir();
    choice.FileName = eLabel->text();
    choice.Filter = PictureFileFilter();
    // A cancelled chooser returns no value, which leaves the editor's text as it was; a chosen
    // file replaces it.
    if (const std::optional<QString> file = ModalDialogs::OpenFileName(this, choice))
        eLabel->setText(*file);
}
