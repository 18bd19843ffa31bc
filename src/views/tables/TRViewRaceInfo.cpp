/*
 * Race data for the standings table: keys and count come from the model's race lines, the mark
 * follows race positions while the competitor is in the race, and the gap compares total times
 * with the best-placed line on the same lap, or else counts the laps behind the leader.
 */
#include "views/tables/TRViewRaceInfo.h"

#include "foundation/DateTimeFormat.h"

TRViewRaceInfo::TRViewRaceInfo(QWidget* Parent, bool EndUserMode)
    : TRViewListInfo(Parent, QStringLiteral("TRViewRaceInfo"), EndUserMode)
{}

QString TRViewRaceInfo::GetRowKey(qint64 Index) const
{
    const TRVelmoraInfo* info = GetInfo();
    return info ? LineKey(info->GetRaceLines(), info->GetRaceCount(), Index) : QString();
}

int TRViewRaceInfo::GetRowCount() const
{
    return GetInfo() ? GetInfo()->GetRaceCount() : 0;
}

void TRViewRaceInfo::GetPositionChange(const QString& Key, int& Glyph)
{
    const TRCompetitorInfo& competitor = CompetitorOf(Key);
    // Outside the race Glyph stays as passed in, which from the mark column is the empty glyph.
    if (competitor.GetInRace())
        Glyph = PositionGlyph(competitor.GetPreviousRacePosition(), competitor.GetRacePosition());
}

QString TRViewRaceInfo::GetGap(const QString& Key)
{
    const TRVelmoraInfo* info = GetInfo();
    const qint32 index = info ? info->IndexOfRaceLine(Key) : -1;
    // Index 1 is the leader, which has no gap; a key without a race line gives -1.
    if (index < 2)
        return QString();
    const auto& lines = info->GetRaceLines();
    const TRRaceInfoLine& line = *lines[std::size_t(index)];
    const qint32 laps = line.GetLaps();
    // No laps yet, no gap.
    if (laps == 0)
        return QString();
    // The best-placed competitor on the same lap, not the one right ahead.
    for (std::size_t ahead = 1; ahead < std::size_t(index); ++ahead) {
        const TRRaceInfoLine* other = lines[ahead].get();
        if (other && other->GetLaps() == laps)
            return u'+' + FormatDuration(line.GetTotalTime() - other->GetTotalTime());
    }
    const TRRaceInfoLine* leader = lines[1].get();
    if (!leader || leader->GetPosition() == 0)
        return QString();
    // Nobody ahead on the same lap: a leader on lap 15 and this line on lap 13 give "-- 2 laps
    // --", and a difference of 1 the singular form.
    const qint64 behind = qint64(leader->GetLaps()) - laps;
    return (behind == 1 ? QStringLiteral("-- %1 lap --") : QStringLiteral("-- %1 laps --"))
        .arg(behind);
}
