/*
 * Declares the records of the race model: track, run, competitor class, competitor, the race and
 * PQ standings lines, and the single passing record. All derive from TRInfoObject, so any of them
 * can be published on an event channel. Plain records only hold what their setters store.
 * TRPosInfoLine and its two final subclasses send every setter through Change, which stores a
 * differing value and then publishes the whole line on the channel given by SetNotify. Classes and
 * competitors get their key at construction and have no setter for it.
 */
#pragma once

#include "foundation/MicroTime.h"
#include "racedata/TRInfoObject.h"

#include <QString>

#include <memory>

class IRObjectEventDistributor;

// The record classes of the race model. Their setters publish nothing, except
// those of the standing lines, which announce a change on their channel.

class TRTrackInfo : public TRInfoObject
{
public:
    long double GetLength() const { return Length; }
    const QString& GetName() const { return Name; }
    void SetLength(long double Value) { Length = Value; }
    void SetName(const QString& Value) { Name = Value; }

private:
    long double Length = 0;
    QString Name;
};

// A class of competitors; its number is its key and is given at creation.
class TRCompetitorClassInfo : public TRInfoObject
{
public:
    explicit TRCompetitorClassInfo(qint32 ClassNumber)
        : ClassNumber(ClassNumber)
    {}

    const QString& GetDescription() const { return Description; }
    qint32 GetClassNumber() const { return ClassNumber; }
    void SetDescription(const QString& Value) { Description = Value; }

private:
    QString Description;
    // Has no setter, so it cannot drift from the key under which TRVelmoraInfo's class index
    // stores this object.
    qint32 ClassNumber;
};

class TRRunInfo : public TRInfoObject
{
public:
    const QString& GetDescription() const { return Description; }
    qint32 GetRunNumber() const { return RunNumber; }
    void SetDescription(const QString& Value) { Description = Value; }
    void SetRunNumber(qint32 Value) { RunNumber = Value; }

private:
    QString Description;
    qint32 RunNumber = 0;
};

// A competitor; the registration number is its key and is given at creation.
class TRCompetitorInfo : public TRInfoObject
{
public:
    // Same reasoning as the class number: the competitor index of TRVelmoraInfo looks it up by
    // this value, which nothing here can change afterwards.
    explicit TRCompetitorInfo(QString RegistrationNumber)
        : RegistrationNumber(std::move(RegistrationNumber))
    {}

    const QString& GetAdditionalData() const { return AdditionalData; }
    const QString& GetRegistrationNumber() const { return RegistrationNumber; }
    const QString& GetTransponderNumber() const { return TransponderNumber; }
    const QString& GetLastName() const { return LastName; }
    const QString& GetNationality() const { return Nationality; }
    const QString& GetNumber() const { return Number; }
    const QString& GetFirstName() const { return FirstName; }
    qint32 GetClassNumber() const { return ClassNumber; }
    TMicroTime GetLastLapTime() const { return LastLapTime; }
    TMicroTime GetLastTotalTime() const { return LastTotalTime; }
    TMicroTime GetLastPassingTime() const { return LastPassingTime; }
    // The previous positions are separate fields; setting a position does not move the old value
    // here, so a caller wanting both must set both.
    qint32 GetPreviousRacePosition() const { return PreviousRacePosition; }
    qint32 GetPreviousPQPosition() const { return PreviousPQPosition; }
    qint32 GetRacePosition() const { return RacePosition; }
    qint32 GetPQPosition() const { return PQPosition; }
    // TRVelmoraInfo::ClearInRaceFlags resets this to false on every stored competitor.
    bool GetInRace() const { return InRace; }
    long double GetBestSpeed() const { return BestSpeed; }
    qint32 GetRaceLaps() const { return RaceLaps; }
    qint32 GetBestLapNumber() const { return BestLapNumber; }
    TMicroTime GetBestLapTime() const { return BestLapTime; }

    void SetAdditionalData(const QString& Value) { AdditionalData = Value; }
    void SetTransponderNumber(const QString& Value) { TransponderNumber = Value; }
    void SetLastName(const QString& Value) { LastName = Value; }
    void SetNationality(const QString& Value) { Nationality = Value; }
    void SetNumber(const QString& Value) { Number = Value; }
    void SetFirstName(const QString& Value) { FirstName = Value; }
    // A plain number; nothing here checks that a class with this number exists.
    void SetClassNumber(qint32 Value) { ClassNumber = Value; }
    void SetLastLapTime(TMicroTime Value) { LastLapTime = Value; }
    void SetLastTotalTime(TMicroTime Value) { LastTotalTime = Value; }
    void SetLastPassingTime(TMicroTime Value) { LastPassingTime = Value; }
    void SetPreviousRacePosition(qint32 Value) { PreviousRacePosition = Value; }
    void SetPreviousPQPosition(qint32 Value) { PreviousPQPosition = Value; }
    void SetRacePosition(qint32 Value) { RacePosition = Value; }
    void SetPQPosition(qint32 Value) { PQPosition = Value; }
    void SetInRace(bool Value) { InRace = Value; }
    void SetBestSpeed(long double Value) { BestSpeed = Value; }
    void SetRaceLaps(qint32 Value) { RaceLaps = Value; }
    void SetBestLapNumber(qint32 Value) { BestLapNumber = Value; }
    void SetBestLapTime(TMicroTime Value) { BestLapTime = Value; }
    // Sets lap and total time together; LastPassingTime is left as it was.
    void SetLastLap(TMicroTime LapTime, TMicroTime TotalTime)
    {
        LastLapTime = LapTime;
        LastTotalTime = TotalTime;
    }

private:
    QString AdditionalData;
    QString RegistrationNumber;
    QString TransponderNumber;
    QString LastName;
    QString Nationality;
    QString Number;
    QString FirstName;
    qint32 ClassNumber = 0;
    TMicroTime LastLapTime = 0;
    TMicroTime LastTotalTime = 0;
    TMicroTime LastPassingTime = 0;
    qint32 PreviousRacePosition = 0;
    qint32 PreviousPQPosition = 0;
    qint32 RacePosition = 0;
    qint32 PQPosition = 0;
    bool InRace = false;
    long double BestSpeed = 0;
    qint32 RaceLaps = 0;
    qint32 BestLapNumber = 0;
    TMicroTime BestLapTime = 0;
};

// One line of a standings table. Every setter that changes a value publishes
// the line on its channel, when it has one.
class TRPosInfoLine : public TRInfoObject
{
public:
    const QString& GetRegistrationNumber() const { return RegistrationNumber; }
    qint32 GetPosition() const { return Position; }
    const std::shared_ptr<IRObjectEventDistributor>& GetNotify() const { return Notify; }

    // Through Change: calling SetPosition(3) twice in a row publishes the line once, since the
    // second call finds the value already equal.
    void SetRegistrationNumber(const QString& Value) { Change(RegistrationNumber, Value); }
    void SetPosition(qint32 Value) { Change(Position, Value); }
    // Does not publish; an empty pointer makes every later change silent.
    void SetNotify(std::shared_ptr<IRObjectEventDistributor> Value) { Notify = std::move(Value); }

protected:
    // Protected, so only the race and PQ line types can be created.
    TRPosInfoLine() = default;

    // T needs == and assignment. The value is stored before Publish, so receivers read the new
    // value; they get the line, not which field changed.
    template <typename T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Publish();
    }

private:
    void Publish();

    QString RegistrationNumber;
    qint32 Position = 0;
    // Shared, as TRVelmoraInfo gives each line of a table the same channel when it creates the
    // line.
    std::shared_ptr<IRObjectEventDistributor> Notify;
};

class TRRaceInfoLine final : public TRPosInfoLine
{
public:
    TMicroTime GetTotalTime() const { return TotalTime; }
    qint32 GetLaps() const { return Laps; }
    // Each field publishes on its own: setting both a new total time and new laps sends the line
    // twice.
    void SetTotalTime(TMicroTime Value) { Change(TotalTime, Value); }
    void SetLaps(qint32 Value) { Change(Laps, Value); }

private:
    TMicroTime TotalTime = 0;
    qint32 Laps = 0;
};

class TRPQInfoLine final : public TRPosInfoLine
{
public:
    TMicroTime GetBestLapTime() const { return BestLapTime; }
    qint32 GetBestLap() const { return BestLap; }
    void SetBestLapTime(TMicroTime Value) { Change(BestLapTime, Value); }
    void SetBestLap(qint32 Value) { Change(BestLap, Value); }

private:
    TMicroTime BestLapTime = 0;
    qint32 BestLap = 0;
};

// The one passing object: each passing overwrites it, so receivers that keep a
// passing copy it.
class TRLap final : public TRInfoObject
{
public:
    // Empty registration number and zero times; TRVelmoraInfo::ClearAll resets its Lap to this.
    TRLap() = default;
    TRLap(QString RegistrationNumber, TMicroTime LapTime, TMicroTime TotalTime)
        : RegistrationNumber(std::move(RegistrationNumber))
        , LapTime(LapTime)
        , TotalTime(TotalTime)
    {}

    const QString& GetRegistrationNumber() const { return RegistrationNumber; }
    TMicroTime GetLapTime() const { return LapTime; }
    TMicroTime GetTotalTime() const { return TotalTime; }

private:
    // No setters: a new passing replaces the whole object by assignment.
    QString RegistrationNumber;
    TMicroTime LapTime = 0;
    TMicroTime TotalTime = 0;
};
