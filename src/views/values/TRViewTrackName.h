#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the track name, while the track length is not 0.
class TRViewTrackName final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewTrackName";

    explicit TRViewTrackName(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
