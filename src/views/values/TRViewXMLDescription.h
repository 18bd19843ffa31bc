/*
 * Declares a final text view that takes its text from the info's XML description and hands
 * ViewXMLDescription to the base as its class name.
 */
#pragma once

#include "views/values/TRViewTextBase.h"

// Shows the description of the loaded layout.
class TRViewXMLDescription final : public TRViewTextBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewXMLDescription";

    explicit TRViewXMLDescription(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

protected:
    QString ModelText(const TRVelmoraInfo& Info) const override;
    void PropertiesClick() override;
};
