#pragma once

#include "views/values/TRViewTextBase.h"

// Shows a fixed text, its "caption". It follows no channel: it shows the text
// at creation, after a load and after its dialog, while a model is set.
class TRViewLabel final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewLabel";

    explicit TRViewLabel(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

    const QString& GetCaption() const { return caption; }
    // Shows at the next Update.
    void SetCaption(const QString& Value) { caption = Value; }

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;

    // Bounds, "viewColor", "caption", "alignment", "font".
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;

private:
    QString caption;
};
