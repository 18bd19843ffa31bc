/*
 * Practice and qualifying data for the standings table: keys and count come from the model's PQ
 * lines, the mark follows the PQ positions for a quarter of the last lap after a passing, and the
 * gap is the difference in best lap time to the line at index 1.
 */
#include "views/tables/TRViewPQInfo.h"

#include "foundation/DateTimeFormat.h"
#include "foundation/MicroTime.h"

TRViewPQInfo::TRViewPQInfo(QWidget* Parent, bool EndUserMode)
    : TRViewListInfo(Parent, QStringLiteral("TRViewPQInfo"), EndUserMode)
{}

QString TRViewPQInfo::GetRowKey(qint64 Index) const
{
    const TRVelmoraInfo* info = GetInfo();
    return info ? LineKey(info->GetPQLines(), info->GetPQCount(), Index) : QString();
}

int TRViewPQInfo::GetRowCount() const
{
    return GetInfo() ? GetInfo()->GetPQCount() : 0;
}

void TRViewPQInfo::GetPositionChange(const QString& Key, int& Glyph)
{
    // The mark shows for a quarter lap after the passing.
    const TRCompetitorInfo& competitor = CompetitorOf(Key);
    // Example: a last lap of 80 s keeps the mark for 20 s after the passing; after that Glyph
    // stays as it was passed in.
    if (GetCurrentMicroseconds() <
        competitor.GetLastPassingTime() + competitor.GetLastLapTime() / 4)
        Glyph = PositionGlyph(competitor.GetPreviousPQPosition(), competitor.GetPQPosition());
}

QString TRViewPQInfo::GetGap(const QString& Key)
{
    const TRVelmoraInfo* info = GetInfo();
    const qint32 index = info ? info->IndexOfPQLine(Key) : -1;
    // Index 1 is the leader, which has no gap; a key without a PQ line gives -1.
    if (index < 2)
        return QString();
    const auto& lines = info->GetPQLines();
    const TMicroTime best = lines[std::size_t(index)]->GetBestLapTime();
    const TMicroTime leaderBest = lines[1] ? lines[1]->GetBestLapTime() : 0;
    // A zero best lap on either side gives no gap.
    if (best == 0 || leaderBest == 0)
        return QString();
    return FormatDuration(best - leaderBest);
}
