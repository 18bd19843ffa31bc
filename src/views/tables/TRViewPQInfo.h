#pragma once

#include "views/tables/TRViewListInfo.h"

// The practice and qualifying standings: a row per position, the
// position-change mark for a quarter of the competitor's last lap after each
// passing, and the gap of the best lap time to the leader's.
class TRViewPQInfo : public TRViewListInfo
{
public:
    static constexpr QStringView ViewClassName = u"ViewPQInfo";

    explicit TRViewPQInfo(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);

    QString GetViewClassName() const override { return ViewClassName.toString(); }
    QString GetTitle() const override { return QStringLiteral("Qualification"); }
    QString GetRowKey(qint64 Index) const override;
    int GetRowCount() const override;
    void GetPositionChange(const QString& Key, int& Glyph) override;
    QString GetGap(const QString& Key) override;
};
