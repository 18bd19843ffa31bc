#pragma once

#include "views/values/TRViewTimeBase.h"

// Shows the time that the race has still to run.
class TRViewRaceTimeToGo final : public TRViewTimeBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewRaceTimeToGo";

    explicit TRViewRaceTimeToGo(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
