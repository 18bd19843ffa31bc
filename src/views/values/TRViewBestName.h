#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the name of the best-lap holder, while there is a best lap.
class TRViewBestName final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewBestName";

    explicit TRViewBestName(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
