#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the laps to go, "-" while the feed knows none.
class TRViewLapsToGo final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewLapsToGo";

    explicit TRViewLapsToGo(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
