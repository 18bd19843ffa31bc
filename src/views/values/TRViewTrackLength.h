#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the track length, while it is not 0.
class TRViewTrackLength final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewTrackLength";

    explicit TRViewTrackLength(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
