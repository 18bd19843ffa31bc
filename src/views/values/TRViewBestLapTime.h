#pragma once

#include "views/values/TRViewTimeBase.h"

// Shows the best lap time, while there is one.
class TRViewBestLapTime final : public TRViewTimeBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewBestLapTime";

    explicit TRViewBestLapTime(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
