#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the number of the best lap, while there is one.
class TRViewBestLap final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewBestLap";

    explicit TRViewBestLap(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
