/*
 * Declares the race-time view. Its constructor passes ViewClassName to TRViewTimeBase, and the two
 * overrides supply its text and its dialog.
 */
#pragma once

#include "views/values/TRViewTimeBase.h"

// Shows the time that the race has run.
class TRViewCurrentRaceTime final : public TRViewTimeBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewCurrentRaceTime";

    explicit TRViewCurrentRaceTime(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
