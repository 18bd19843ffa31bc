#pragma once

#include "views/values/TRViewTimeBase.h"

// Shows the time of day of the timing computer.
class TRViewCurrentTime final : public TRViewTimeBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewCurrentTime";

    explicit TRViewCurrentTime(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
