/*
 * Serializes a race model and the probe's counts into one JSON object through JsonWriter.
 * ModelJson opens the object and calls the helpers in a fixed sequence. Each helper only adds
 * keys, values and nested containers to that same open object, so the key order in the output
 * follows the call order here. ModelJson alone closes the outer object, which also ends the text
 * with a line break.
 */
#include "ModelJson.h"

#include "JsonWriter.h"
#include "racedata/TRVelmoraInfo.h"

namespace {
void WriteTrackAndRun(JsonWriter& json, const TRVelmoraInfo& Info)
{
    json.Key(u"track");
    json.BeginObject();
    json.Key(u"name");
    // GetTrack() and GetRun() are dereferenced directly, so the model must supply both.
    json.String(Info.GetTrack()->GetName());
    json.Key(u"length");
    // Goes through Number, so a length that is infinite or NaN is written as null.
    json.Number(Info.GetTrack()->GetLength());
    json.EndObject();

    json.Key(u"run");
    json.BeginObject();
    json.Key(u"number");
    json.Integer(Info.GetRun()->GetRunNumber());
    json.Key(u"description");
    json.String(Info.GetRun()->GetDescription());
    json.EndObject();
}

void WriteClasses(JsonWriter& json, const TRVelmoraInfo& Info)
{
    json.Key(u"classes");
    json.BeginArray();
    // One object per class, in the order the model lists them.
    for (const auto& competitorClass : Info.GetClasses()) {
        json.BeginObject();
        json.Key(u"number");
        json.Integer(competitorClass->GetClassNumber());
        json.Key(u"description");
        json.String(competitorClass->GetDescription());
        json.EndObject();
    }
    json.EndArray();
}

void WriteCompetitor(JsonWriter& json, const TRCompetitorInfo& c)
{
    json.BeginObject();
    // The two lambdas pair a key with its value so each field takes one line below.
    const auto text = [&json](QStringView key, const QString& value) {
        json.Key(key);
        json.String(value);
    };
    const auto integer = [&json](QStringView key, qint64 value) {
        json.Key(key);
        json.Integer(value);
    };
    text(u"registration", c.GetRegistrationNumber());
    text(u"number", c.GetNumber());
    text(u"transponder", c.GetTransponderNumber());
    text(u"first_name", c.GetFirstName());
    text(u"last_name", c.GetLastName());
    text(u"nationality", c.GetNationality());
    text(u"additional_data", c.GetAdditionalData());
    integer(u"class_number", c.GetClassNumber());
    integer(u"last_lap_time", c.GetLastLapTime());
    integer(u"last_total_time", c.GetLastTotalTime());
    integer(u"last_passing_time", c.GetLastPassingTime());
    integer(u"previous_race_position", c.GetPreviousRacePosition());
    integer(u"previous_pq_position", c.GetPreviousPQPosition());
    integer(u"race_position", c.GetRacePosition());
    integer(u"pq_position", c.GetPQPosition());
    json.Key(u"in_race");
    json.Bool(c.GetInRace());
    json.Key(u"best_speed");
    // The one floating-point field of a competitor; a non-finite speed becomes null.
    json.Number(c.GetBestSpeed());
    integer(u"race_laps", c.GetRaceLaps());
    integer(u"best_lap_number", c.GetBestLapNumber());
    integer(u"best_lap_time", c.GetBestLapTime());
    json.EndObject();
}

// Writes the entries that exist, each with its index, through writeFields.
template <typename Line, typename WriteFields>
void WriteLines(JsonWriter& json, QStringView key, const TRVelmoraInfo::OwnedList<Line>& lines,
                WriteFields writeFields)
{
    json.Key(key);
    json.BeginArray();
    // index counts every slot, empty ones too. If only slots 0 and 2 hold lines, the array has two
    // objects with indexes 0 and 2.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line* line = lines[index].get();
        // Empty slots are left out of the array rather than written as null.
        if (!line)
            continue;
        json.BeginObject();
        json.Key(u"index");
        json.Integer(qint64(index));
        json.Key(u"registration");
        json.String(line->GetRegistrationNumber());
        json.Key(u"position");
        json.Integer(line->GetPosition());
        // The type-specific keys follow the common ones inside the same object, before it is
        // closed.
        writeFields(*line);
        json.EndObject();
    }
    json.EndArray();
}

void WriteStandings(JsonWriter& json, const TRVelmoraInfo& Info)
{
    WriteLines(json, u"race_lines", Info.GetRaceLines(), [&json](const TRRaceInfoLine& line) {
        json.Key(u"laps");
        json.Integer(line.GetLaps());
        json.Key(u"total_time");
        json.Integer(line.GetTotalTime());
    });
    WriteLines(json, u"pq_lines", Info.GetPQLines(), [&json](const TRPQInfoLine& line) {
        json.Key(u"best_lap");
        json.Integer(line.GetBestLap());
        json.Key(u"best_lap_time");
        json.Integer(line.GetBestLapTime());
    });
    // These lengths count every slot, including empty ones. They can therefore exceed the number
    // of objects in the arrays above; race_count and pq_count come from the model separately.
    json.Key(u"race_lines_length");
    json.Integer(qint64(Info.GetRaceLines().size()));
    json.Key(u"pq_lines_length");
    json.Integer(qint64(Info.GetPQLines().size()));
    json.Key(u"race_count");
    json.Integer(Info.GetRaceCount());
    json.Key(u"pq_count");
    json.Integer(Info.GetPQCount());
}

void WriteLap(JsonWriter& json, const TRLap& lap)
{
    json.Key(u"lap");
    json.BeginObject();
    json.Key(u"registration");
    json.String(lap.GetRegistrationNumber());
    json.Key(u"lap_time");
    json.Integer(lap.GetLapTime());
    json.Key(u"total_time");
    json.Integer(lap.GetTotalTime());
    json.EndObject();
}

void WriteClocksAndBestLap(JsonWriter& json, const TRVelmoraInfo& Info)
{
    const auto integer = [&json](QStringView key, qint64 value) {
        json.Key(key);
        json.Integer(value);
    };
    integer(u"current_time", Info.GetCurrentTime());
    integer(u"race_time", Info.GetRaceTime());
    integer(u"time_to_go", Info.GetTimeToGo());
    integer(u"laps_to_go", Info.GetLapsToGo());
    json.Key(u"flag_status");
    json.String(Info.GetFlagStatus());
    integer(u"best_lap_time", Info.GetBestLapTime());
    integer(u"best_lap_number", Info.GetBestLapNumber());
    json.Key(u"best_lap_competitor");
    // null when the model names no holder of the best lap; otherwise the holder's registration
    // number.
    if (const TRCompetitorInfo* holder = Info.GetBestLapCompetitor())
        json.String(holder->GetRegistrationNumber());
    else
        json.Null();
    integer(u"day_start", Info.GetDayStart());
}
} // namespace

QByteArray ModelJson(const TRVelmoraInfo& Info, const ProbeCounts& Counts,
                     const QStringList& LayoutRequests)
{
    JsonWriter json;
    json.BeginObject();
    json.Key(u"lines");
    json.Integer(Counts.Lines);
    json.Key(u"invalid");
    json.Integer(Counts.Invalid);
    WriteTrackAndRun(json, Info);
    WriteClasses(json, Info);
    json.Key(u"competitors");
    json.BeginArray();
    // Each competitor pointer is dereferenced without a check, unlike standing lines, which may be
    // empty.
    for (const auto& competitor : Info.GetCompetitors())
        WriteCompetitor(json, *competitor);
    json.EndArray();
    WriteStandings(json, Info);
    WriteLap(json, Info.GetLap());
    WriteClocksAndBestLap(json, Info);
    json.Key(u"xml_description");
    json.String(Info.GetXmlDescription());
    json.Key(u"layout_requests");
    json.BeginArray();
    // The prefixes are written in the order given, duplicates included.
    for (const QString& prefix : LayoutRequests)
        json.String(prefix);
    json.EndArray();
    json.EndObject();
    // The outermost object is closed by now, so the text ends with a line break.
    return json.Text();
}
