#pragma once

#include "views/TRViewBase.h"

class TRPictureLabel;

// Shows a picture file of the program root folder, stretched to the view's
// size; the empty picture when there is no such file. Subscribes to no channel.
class TRViewPicture : public TRViewBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewPicture";

    explicit TRViewPicture(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

    QString GetViewClassName() const override { return ViewClassName.toString(); }

    // Repaints the picture.
    void Update();

    const QString& GetFileName() const { return fileName; }
    // Keeps the part of Name after its last "\", ":" or "/", and shows the file
    // of that name in the program root folder. A file that exists but is no
    // readable picture raises Exception and leaves name and picture as they
    // were, so that a save never writes a name that ends the next load there.
    void SetFileName(const QString& Name);

    // Edits the file name in the property dialog; raises as SetFileName does.
    void PropertiesClick();

protected:
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;
    void Refresh() override;

private:
    TRPictureLabel* Picture() const;

    QString fileName;
};
