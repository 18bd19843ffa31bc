#pragma once

#include "views/tables/TRViewListInfo.h"

// The race standings: a row per race position, the position-change marks of
// competitors in the race, and the gap to the best-placed competitor on the
// same lap or the laps behind the leader.
class TRViewRaceInfo : public TRViewListInfo
{
public:
    static constexpr QStringView ViewClassName = u"ViewRaceInfo";

    explicit TRViewRaceInfo(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

    QString GetViewClassName() const override { return ViewClassName.toString(); }
    QString GetTitle() const override { return QStringLiteral("Race"); }
    QString GetRowKey(qint64 Index) const override;
    int GetRowCount() const override;
    void GetPositionChange(const QString& Key, int& Glyph) override;
    QString GetGap(const QString& Key) override;
};
