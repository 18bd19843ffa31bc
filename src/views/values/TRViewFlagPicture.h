#pragma once

#include "views/Pictures.h"
#include "views/TRViewBase.h"

#include <optional>

class TRPictureLabel;

// Shows the picture of the race's flag, at the picture's own size from the
// control's top-left corner; the grey flag while there is no model. Follows the
// model through "MonitorInfo". Has no property dialog.
class TRViewFlagPicture : public TRViewBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewFlagPicture";

    explicit TRViewFlagPicture(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

    QString GetViewClassName() const override { return ViewClassName.toString(); }
    void ObjectEvent(TRInfoObject* Obj) override;

    // Chooses the picture by the model's flag state; the picture shown stays
    // when the flag has not changed.
    void Update();

protected:
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;
    void Refresh() override;

private:
    TRPictureLabel* Picture() const;

    std::optional<PictureId> shownPicture;
};
