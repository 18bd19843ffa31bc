#pragma once

#include "foundation/MicroTime.h"
#include "racedata/TRInfoObject.h"
#include "racedata/TRTrackInfo.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class IRObjectEventDistributor;

namespace RaceModel {
// Highest standing position that gets a line; the feed's positions are not
// trusted to size the line arrays.
constexpr int MaxLinePosition = 9999;
// Most competitors and classes kept; a new key beyond them is refused.
constexpr int MaxCompetitors = 10000;
constexpr int MaxClasses = 10000;
// The line arrays grow in steps of this many entries.
constexpr int LineArrayStep = 100;
// The lap time that the feed sends for no time (59:59.999).
constexpr TMicroTime NoLapTime = 3599999000;
} // namespace RaceModel

// Everything the display knows about the meeting. Setters that change a
// published value announce it on their channel with the changed object.
// Readers hold the model as a borrowed pointer; a reset keeps the object.
class TRVelmoraInfo final : public TRInfoObject
{
public:
    template <typename T>
    using OwnedList = std::vector<std::unique_ptr<T>>;

    TRVelmoraInfo();
    ~TRVelmoraInfo() override;
    TRVelmoraInfo(const TRVelmoraInfo&) = delete;
    TRVelmoraInfo& operator=(const TRVelmoraInfo&) = delete;

    TRTrackInfo* GetTrack() const { return Track.get(); }
    const OwnedList<TRCompetitorClassInfo>& GetClasses() const { return Classes; }
    TRRunInfo* GetRun() const { return Run.get(); }
    const OwnedList<TRCompetitorInfo>& GetCompetitors() const { return Competitors; }
    // Indexed by position; entries may be empty.
    const OwnedList<TRRaceInfoLine>& GetRaceLines() const { return RaceLines; }
    const OwnedList<TRPQInfoLine>& GetPQLines() const { return PQLines; }
    const TRLap& GetLap() const { return Lap; }
    TMicroTime GetCurrentTime() const { return CurrentTime; }
    TMicroTime GetRaceTime() const { return RaceTime; }
    TMicroTime GetTimeToGo() const { return TimeToGo; }
    qint32 GetLapsToGo() const { return LapsToGo; }
    const QString& GetFlagStatus() const { return FlagStatus; }
    qint32 GetPQCount() const { return PQCount; }
    qint32 GetRaceCount() const { return RaceCount; }
    TMicroTime GetBestLapTime() const { return BestLapTime; }
    qint32 GetBestLapNumber() const { return BestLapNumber; }
    TMicroTime GetDayStart() const { return DayStart; }
    TRCompetitorInfo* GetBestLapCompetitor() const { return BestLapCompetitor; }
    const QString& GetXmlDescription() const { return XmlDescription; }

    void SetFlagStatus(const QString& Value);
    void SetLapsToGo(qint32 Value) { LapsToGo = Value; }
    void SetRaceTime(TMicroTime Value);
    void SetCurrentTime(TMicroTime Value);
    void SetTimeToGo(TMicroTime Value);
    void SetPQCount(qint32 Value);
    void SetRaceCount(qint32 Value);
    void SetBestLapTime(TMicroTime Value);
    void SetBestLapNumber(qint32 Value) { BestLapNumber = Value; }
    void SetDayStart(TMicroTime Value) { DayStart = Value; }
    void SetBestLapCompetitor(TRCompetitorInfo* Value);
    void SetXmlDescription(const QString& Value);
    // Replace the object and hand the previous one back; a null one leaves the
    // current object in place.
    std::unique_ptr<TRTrackInfo> SetTrack(std::unique_ptr<TRTrackInfo> Value);
    std::unique_ptr<TRRunInfo> SetRun(std::unique_ptr<TRRunInfo> Value);

    // The line at that position, created on demand. A position below 0 or above
    // RaceModel::MaxLinePosition raises Exception and allocates nothing.
    TRRaceInfoLine* GetRaceLine(qint32 Position);
    TRPQInfoLine* GetPQLine(qint32 Position);
    // Position of the first line with that registration number, or -1.
    qint32 IndexOfRaceLine(const QString& RegistrationNumber) const;
    qint32 IndexOfPQLine(const QString& RegistrationNumber) const;

    // Found or added; nullptr when the key is new and the list is full.
    TRCompetitorInfo* FindCompetitor(const QString& RegistrationNumber);
    TRCompetitorClassInfo* FindClass(qint32 ClassNumber);

    // Publishes the passing on "AtTheLineInfo"; dropped when its competitor
    // cannot be added.
    void AddPassing(const QString& RegistrationNumber, TMicroTime LapTime, TMicroTime TotalTime);
    void ClearInRaceFlags();
    void ClearAll();
    void Initialize(TMicroTime Time);

private:
    using Channel = std::shared_ptr<IRObjectEventDistributor>;

    void Publish(const Channel& channel, TRInfoObject* Obj);
    template <typename T>
    void ChangeAndPublish(T& field, const T& value);

    std::unique_ptr<TRTrackInfo> Track;
    OwnedList<TRCompetitorClassInfo> Classes;
    std::unique_ptr<TRRunInfo> Run;
    OwnedList<TRCompetitorInfo> Competitors;
    OwnedList<TRRaceInfoLine> RaceLines;
    OwnedList<TRPQInfoLine> PQLines;
    TRLap Lap;
    TMicroTime CurrentTime = 0;
    TMicroTime RaceTime = 0;
    TMicroTime TimeToGo = 0;
    qint32 LapsToGo = 0;
    QString FlagStatus;
    Channel ClearAllChannel;
    Channel MonitorInfoChannel;
    Channel PQInfoChannel;
    Channel RaceInfoChannel;
    Channel AtTheLineInfoChannel;
    qint32 PQCount = 0;
    qint32 RaceCount = 0;
    TMicroTime BestLapTime = 0;
    qint32 BestLapNumber = 0;
    TMicroTime DayStart = 0;
    TRCompetitorInfo* BestLapCompetitor = nullptr;
    QString XmlDescription;

    // Lookup indexes over Competitors and Classes.
    QHash<QString, TRCompetitorInfo*> competitorIndex;
    QHash<qint32, TRCompetitorClassInfo*> classIndex;
};
