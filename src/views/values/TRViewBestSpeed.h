#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the track length per hour at the best lap time, with two decimals.
class TRViewBestSpeed final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewBestSpeed";

    explicit TRViewBestSpeed(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
