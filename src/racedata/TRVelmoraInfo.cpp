/*
 * Holds the race model and publishes its changes. Scalar values go through ChangeAndPublish, which
 * publishes the model on the monitor channel only when the value differs. The race and PQ
 * standings are arrays indexed by position, whose lines are created on first access and wired to
 * their own channels. Competitors and classes live in owned lists with a hash index by key, capped
 * in size. A passing overwrites the single Lap and goes out on the at-the-line channel. ClearAll
 * announces the reset, empties everything, then publishes the model on the other channels.
 */
#include "racedata/TRVelmoraInfo.h"

#include "platform/Exception.h"
#include "racedata/TRtmcObjectEventDistributor.h"

#include <algorithm>

namespace {
// The slot for Position, growing the array to the next step above it and
// creating the line on first use.
template <typename Line>
Line* LineAt(TRVelmoraInfo::OwnedList<Line>& lines, qint32 Position,
             const std::shared_ptr<IRObjectEventDistributor>& channel)
{
    // Position 0 is a valid slot; anything outside 0 .. MaxLinePosition raises Exception before
    // the array is touched.
    if (Position < 0 || Position > RaceModel::MaxLinePosition)
        throw Exception(QStringLiteral("Line position %1 out of range").arg(Position));
    const auto index = std::size_t(Position);
    if (index >= lines.size())
        lines.resize((index / RaceModel::LineArrayStep + 1) * RaceModel::LineArrayStep);
    std::unique_ptr<Line>& slot = lines[index];
    if (!slot) {
        slot = std::make_unique<Line>();
        // Only a newly created line gets the channel; an existing line keeps the one it has.
        slot->SetNotify(channel);
    }
    return slot.get();
}

template <typename Line>
qint32 IndexOfLine(const TRVelmoraInfo::OwnedList<Line>& lines, const QString& RegistrationNumber)
{
    // Empty slots are skipped; the first match wins, so a number held by two lines gives the lower
    // position.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line && line->GetRegistrationNumber() == RegistrationNumber;
    });
    return found == lines.end() ? -1 : qint32(found - lines.begin());
}

// Found by its key or appended, unless the list is full.
template <typename Item, typename Key>
Item* FindOrAdd(TRVelmoraInfo::OwnedList<Item>& items, QHash<Key, Item*>& index, const Key& key,
                int capacity)
{
    // value() gives null for a missing key, and stored pointers are never null, so a hit is a real
    // item even when the list is full.
    if (Item* found = index.value(key))
        return found;
    // The cap only stops new keys; callers get null and must handle it.
    if (items.size() >= std::size_t(capacity))
        return nullptr;
    // Each item has its own allocation, so the pointer in the index stays valid when the list
    // grows.
    Item* added = items.emplace_back(std::make_unique<Item>(key)).get();
    index.insert(key, added);
    return added;
}

TMicroTime RaceDayStart()
{
    return DateTimeToMicroseconds(TDateTime(GetRaceDay()));
}
} // namespace

TRVelmoraInfo::TRVelmoraInfo()
    : Track(std::make_unique<TRTrackInfo>())
    , Run(std::make_unique<TRRunInfo>())
{
    MonitorInfoChannel = GetDistributor(ChannelName::MonitorInfo);
    PQInfoChannel = GetDistributor(ChannelName::PQInfo);
    RaceInfoChannel = GetDistributor(ChannelName::RaceInfo);
    AtTheLineInfoChannel = GetDistributor(ChannelName::AtTheLineInfo);
    ClearAllChannel = GetDistributor(ChannelName::ClearAll);
    // Set through the setters, so a value that differs from the field's default is published on
    // the monitor channel.
    SetPQCount(0);
    SetRaceCount(0);
    SetDayStart(RaceDayStart());
    SetCurrentTime(GetCurrentMicroseconds());
    SetBestLapCompetitor(nullptr);
}

TRVelmoraInfo::~TRVelmoraInfo() = default;

void TRVelmoraInfo::Publish(const Channel& channel, TRInfoObject* Obj)
{
    // No channel only after the channels were finalised at program end.
    if (channel)
        channel->Distribute(Obj);
}

template <typename T>
void TRVelmoraInfo::ChangeAndPublish(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Publish(MonitorInfoChannel, this);
}

void TRVelmoraInfo::SetFlagStatus(const QString& Value)
{
    ChangeAndPublish(FlagStatus, Value);
}

void TRVelmoraInfo::SetRaceTime(TMicroTime Value)
{
    ChangeAndPublish(RaceTime, Value);
}

void TRVelmoraInfo::SetCurrentTime(TMicroTime Value)
{
    ChangeAndPublish(CurrentTime, Value);
}

void TRVelmoraInfo::SetTimeToGo(TMicroTime Value)
{
    ChangeAndPublish(TimeToGo, Value);
}

void TRVelmoraInfo::SetPQCount(qint32 Value)
{
    ChangeAndPublish(PQCount, Value);
}

void TRVelmoraInfo::SetRaceCount(qint32 Value)
{
    ChangeAndPublish(RaceCount, Value);
}

void TRVelmoraInfo::SetBestLapTime(TMicroTime Value)
{
    // The no-lap marker is stored as 0. Nothing is published here, unlike the ChangeAndPublish
    // setters.
    BestLapTime = Value == RaceModel::NoLapTime ? 0 : Value;
}

void TRVelmoraInfo::SetBestLapCompetitor(TRCompetitorInfo* Value)
{
    // Publishes even when the pointer is unchanged.
    BestLapCompetitor = Value;
    Publish(MonitorInfoChannel, this);
}

void TRVelmoraInfo::SetXmlDescription(const QString& Value)
{
    XmlDescription = Value;
    Publish(MonitorInfoChannel, this);
}

std::unique_ptr<TRTrackInfo> TRVelmoraInfo::SetTrack(std::unique_ptr<TRTrackInfo> Value)
{
    // A null keeps the current object; otherwise the old one goes back to the caller, who then
    // owns it.
    if (!Value)
        return nullptr;
    return std::exchange(Track, std::move(Value));
}

std::unique_ptr<TRRunInfo> TRVelmoraInfo::SetRun(std::unique_ptr<TRRunInfo> Value)
{
    if (!Value)
        return nullptr;
    return std::exchange(Run, std::move(Value));
}

TRRaceInfoLine* TRVelmoraInfo::GetRaceLine(qint32 Position)
{
    TRRaceInfoLine* line = LineAt(RaceLines, Position, RaceInfoChannel);
    // The count only grows here: with RaceCount 3, GetRaceLine(5) raises it to 5 and publishes; a
    // later GetRaceLine(2) leaves it at 5.
    if (Position > RaceCount)
        SetRaceCount(Position);
    return line;
}

TRPQInfoLine* TRVelmoraInfo::GetPQLine(qint32 Position)
{
    TRPQInfoLine* line = LineAt(PQLines, Position, PQInfoChannel);
    if (Position > PQCount)
        SetPQCount(Position);
    return line;
}

qint32 TRVelmoraInfo::IndexOfRaceLine(const QString& RegistrationNumber) const
{
    return IndexOfLine(RaceLines, RegistrationNumber);
}

qint32 TRVelmoraInfo::IndexOfPQLine(const QString& RegistrationNumber) const
{
    return IndexOfLine(PQLines, RegistrationNumber);
}

TRCompetitorInfo* TRVelmoraInfo::FindCompetitor(const QString& RegistrationNumber)
{
    return FindOrAdd(Competitors, competitorIndex, RegistrationNumber, RaceModel::MaxCompetitors);
}

TRCompetitorClassInfo* TRVelmoraInfo::FindClass(qint32 ClassNumber)
{
    return FindOrAdd(Classes, classIndex, ClassNumber, RaceModel::MaxClasses);
}

void TRVelmoraInfo::AddPassing(const QString& RegistrationNumber, TMicroTime LapTime,
                               TMicroTime TotalTime)
{
    // An unknown registration number is added here; a passing is dropped only when the competitor
    // list is full.
    if (!FindCompetitor(RegistrationNumber))
        return;
    Lap = TRLap(RegistrationNumber, LapTime, TotalTime);
    Publish(AtTheLineInfoChannel, &Lap);
}

void TRVelmoraInfo::ClearInRaceFlags()
{
    for (const auto& competitor : Competitors)
        competitor->SetInRace(false);
}

void TRVelmoraInfo::ClearAll()
{
    // Sent first, so receivers of the clear channel see the old content still in place.
    Publish(ClearAllChannel, this);
    // Track, run and passing are emptied in place, so that no pointer that a
    // reader took to them dangles.
    *Track = TRTrackInfo();
    classIndex.clear();
    Classes.clear();
    *Run = TRRunInfo();
    // Cleared before the competitors go, so the pointer never refers to a freed competitor.
    BestLapCompetitor = nullptr;
    competitorIndex.clear();
    Competitors.clear();
    Lap = TRLap();
    SetPQCount(0);
    SetRaceCount(0);
    SetDayStart(RaceDayStart());
    SetCurrentTime(GetCurrentMicroseconds());
    SetBestLapCompetitor(nullptr);
    // The lines are freed only after the counts are back at 0, so a receiver of those updates sees
    // counts that cover no lines.
    PQLines.clear();
    RaceLines.clear();
    for (const Channel& channel :
         {MonitorInfoChannel, PQInfoChannel, RaceInfoChannel, AtTheLineInfoChannel})
        Publish(channel, this);
    SetBestLapNumber(0);
    SetBestLapTime(0);
}

void TRVelmoraInfo::Initialize(TMicroTime Time)
{
    ClearAll();
    // Replaces the clock time ClearAll set; published only if it differs from it.
    SetCurrentTime(Time);
}
