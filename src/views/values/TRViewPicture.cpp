/*
 * Shows a picture file stretched over the control, with the file's name as the only setting
 * besides the bounds. SetFileName strips any folder, loads the file from the program root folder
 * or falls back to the empty picture, and records the name. The constructor, the property dialog
 * and layout loading all go through it. The view follows no channel, so Update only repaints.
 */
#include "views/values/TRViewPicture.h"

#include "foundation/RegistrySettings.h"
#include "foundation/TextCompare.h"
#include "platform/gui/DialogSeam.h"
#include "views/dialogs/TREditPropertiesViewPicture.h"
#include "views/layoutfile/ViewBounds.h"
#include "views/layoutfile/XmlFunctions.h"
#include "views/Pictures.h"
#include "views/values/PictureFile.h"
#include "views/values/TRPictureLabel.h"

#include <QAction>
#include <QDomElement>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

TRViewPicture::TRViewPicture(QWidget* Parent, bool EndUserMode)
    : TRViewBase(QStringLiteral("TRViewPicture"),
                 new TRPictureLabel(Parent, TRPictureLabel::Fit::Stretch), {}, EndUserMode)
{
    AddMenuItem(GetPopupMenu(), QStringLiteral("properties"), [this] { PropertiesClick(); });
    GetPopupMenu()->addSeparator();
    Picture()->setGeometry(DefaultValueViewBounds);
    Picture()->show();
    // An empty name shows the empty picture and leaves fileName empty.
    SetFileName(QString());
    Update();
}

void TRViewPicture::Update()
{
    if (TRPictureLabel* picture = Picture())
        picture->update();
}

void TRViewPicture::SetFileName(const QString& Name)
{
    // Layouts written on Windows hold "\" and drive letters, the file dialog
    // gives "/"; either way only the name counts, which also keeps the file
    // inside the program root folder.
    const qsizetype folderEnd =
        std::max({Name.lastIndexOf(u'\\'), Name.lastIndexOf(u':'), Name.lastIndexOf(u'/')});
    // For example, in "C:\pics\logo.png" the last "\" is at 7, ":" is at 1 and there is no "/"
    // (-1), so the maximum of 7 keeps "logo.png". With no separator all three are -1 and the whole
    // name stays.
    const QString name = Name.mid(folderEnd + 1);
    if (TRPictureLabel* picture = Picture()) {
        const QString path = GetProgramRootDir() + name;
        const QPixmap shown = name.isEmpty() || !QFileInfo(path).isFile()
                                  ? LoadPicture(PictureId::EmptyImage)
                                  : QPixmap::fromImage(ReadPictureFile(path));
        picture->SetPicture(shown, name);
        picture->update();
    }
    // fileName is set only after the picture has been shown.
    fileName = name;
}

void TRViewPicture::PropertiesClick()
{
    TREditPropertiesViewPicture dialog;
    dialog.SetFileName(fileName);
    // Cancel keeps the current name and picture.
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    SetFileName(dialog.GetFileName());
    Update();
}

void TRViewPicture::SaveSettings(QDomElement& Viewer)
{
    if (const TRPictureLabel* picture = Picture())
        XmlSaveBounds(Viewer, picture->geometry());
    XmlAddValue(Viewer, QStringLiteral("fileName"), fileName);
}

void TRViewPicture::LoadSetting(const QDomElement& Setting)
{
    TRPictureLabel* picture = Picture();
    // A bound element ends the load here; any element other than "fileName" is ignored.
    if (picture && XmlLoadBound(Setting, *picture))
        return;
    if (SameCompareText(Setting.tagName(), u"fileName"))
        SetFileName(Setting.text());
}

void TRViewPicture::Refresh()
{
    Update();
}

TRPictureLabel* TRViewPicture::Picture() const
{
    return static_cast<TRPictureLabel*>(GetControl());
}
