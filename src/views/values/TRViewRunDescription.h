/*
 * Declares the run-description value view, a final text view named "ViewRunDescription" that
 * supplies its own model text and dialog.
 */
#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the description of the run under way.
class TRViewRunDescription final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewRunDescription";

    explicit TRViewRunDescription(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
