/*
 * Dispatches parsed feed records by kind to handlers that copy their parameters into the race
 * model. ApplyCommand indexes a fixed table with the kind, and each handler checks its pointers
 * and reads parameters through the small accessors here. It then calls the model's lookups and
 * setters. Run descriptions also pass a bracketed layout prefix to the one installed handler.
 * Standing records update both their line and the matching competitor, and PQ standings also keep
 * the race's best lap.
 */
#include "racedata/CommandHandlers.h"

#include "foundation/MicroTime.h"
#include "foundation/TextCompare.h"
#include "racedata/FeedTimeText.h"
#include "racedata/TRVelmoraCommand.h"
#include "racedata/TRVelmoraInfo.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace {
// A function-local static, so the handler exists on first use whatever order globals are built in;
// installing and requesting both go through it.
LayoutPrefixHandler& InstalledLayoutPrefixHandler()
{
    static LayoutPrefixHandler handler;
    return handler;
}

// Parameters are numbered from 1; one of the other kind counts as absent.
std::optional<int> IntParameter(const TRVelmoraCommand& Command, int Number)
{
    // Number 1 reads index 0.
    const TRVelmoraCommandParameter* parameter = Command.GetParameter(Number - 1);
    if (parameter && parameter->IsInteger)
        return parameter->IntValue;
    return std::nullopt;
}

const QString* StrParameter(const TRVelmoraCommand& Command, int Number)
{
    const TRVelmoraCommandParameter* parameter = Command.GetParameter(Number - 1);
    // The pointer refers into the command's parameter, so it is good only while the command lives.
    return parameter && !parameter->IsInteger ? &parameter->StrValue : nullptr;
}

QStringView StrParameterOrEmpty(const TRVelmoraCommand& Command, int Number)
{
    const QString* text = StrParameter(Command, Number);
    // An absent parameter gives a null view, which compares equal to empty text and converts to an
    // empty QString.
    return text ? QStringView(*text) : QStringView();
}

QStringView TrimBlanksAndControls(QStringView text)
{
    // Every code unit up to U+0020 counts: space, tab, CR, LF and the other C0 controls.
    const auto isBlankOrControl = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    // For text of only blanks, begin reaches end and the result is an empty slice.
    return text.sliced(begin, end - begin);
}

// Positions come from the feed; one the line arrays do not hold drops the record.
std::optional<int> LinePosition(const TRVelmoraCommand& Command)
{
    const std::optional<int> position = IntParameter(Command, 1);
    // Position 0, negatives, positions above RaceModel::MaxLinePosition and string parameters all
    // give nothing.
    if (position && *position >= 1 && *position <= RaceModel::MaxLinePosition)
        return position;
    return std::nullopt;
}

// The competitor named by parameter 1; none when it is absent or empty, or when
// the model is full.
TRCompetitorInfo* CompetitorOfRecord(const TRVelmoraCommand& Command, TRVelmoraInfo& Info)
{
    const QString* registration = StrParameter(Command, 1);
    // An empty registration is refused before FindCompetitor is asked.
    if (!registration || registration->isEmpty())
        return nullptr;
    return Info.FindCompetitor(*registration);
}

// A decimal number with "." whatever the locale; 0 for anything else, infinities
// and NaN included.
long double DecimalNumber(QStringView text)
{
    // Made UTF-8 for std::from_chars, which reads only char and ignores the locale.
    QByteArray digits = text.trimmed().toUtf8();
    // std::from_chars does not accept a leading '+', so one is dropped; "+-5" keeps its plus and
    // fails, giving 0 rather than -5.
    if (digits.startsWith('+') && !digits.startsWith("+-"))
        digits.remove(0, 1);
    long double value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [stop, error] = std::from_chars(digits.constData(), end, value);
    // The whole text must be consumed: "12.5km" stops at 'k' and gives 0.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return 0;
    return value;
}

// Track length per hour: kilometres per hour for a length in kilometres. 0 when
// there is no length or no time, and for laps under a millisecond, whose whole
// milliseconds would divide by zero.
long double BestSpeed(long double Length, TMicroTime BestLapTime)
{
    const qint64 milliseconds = BestLapTime / 1000;
    // !(Length > 0) also catches a NaN length.
    if (!(Length > 0) || milliseconds <= 0)
        return 0;
    // Example: length 4.2 and a lap of 90,000,000 microseconds give 90000 ms, and 4.2 * 3600000 /
    // 90000 = 168.
    const long double speed = Length * 3600 * 1000 / static_cast<long double>(milliseconds);
    return std::isfinite(speed) ? speed : 0;
}

// Example: " Heat 2 [GT3 ] " trims to "Heat 2 [GT3 ]", the last '[' opens "GT3 ", and the prefix
// is "GT3". "Heat [a] 2" gives empty because the trimmed text does not end with ']'.
QString LayoutPrefixOfRun(QStringView Description)
{
    const QStringView text = TrimBlanksAndControls(Description);
    if (!text.endsWith(u']'))
        return {};
    const QStringView beforeClose = text.chopped(1);
    // The last '[' wins, so "x [a [b]" gives "b".
    const qsizetype open = beforeClose.lastIndexOf(u'[');
    if (open < 0)
        return {};
    return TrimBlanksAndControls(beforeClose.sliced(open + 1)).toString();
}

void RequestLayoutForPrefix(const QString& Prefix)
{
    // A copy, so that the handler may replace itself while it runs.
    const LayoutPrefixHandler handler = InstalledLayoutPrefixHandler();
    // An empty std::function is skipped, so having no handler is the default.
    if (handler)
        handler(Prefix);
}

// Setter is a member-function pointer of TRCompetitorInfo taking the text. An absent or integer
// parameter leaves the field untouched, while an empty string still sets it.
template <typename Setter>
void SetCompetitorText(const TRVelmoraCommand& Command, int Number, TRCompetitorInfo& Competitor,
                       Setter setter)
{
    if (const QString* text = StrParameter(Command, Number))
        (Competitor.*setter)(*text);
}

void SetCompetitorClass(const TRVelmoraCommand& Command, int Number, TRCompetitorInfo& Competitor)
{
    // A string in the class slot leaves the class as it is.
    if (const std::optional<int> classNumber = IntParameter(Command, Number))
        Competitor.SetClassNumber(*classNumber);
}

using Handler = void (*)(const TRVelmoraCommand*, TRVelmoraInfo*);

// Slot n holds the handler of kind n, so reordering changes which record runs which handler; slot
// 0 has none.
constexpr std::array<Handler, 11> handlers = {
    nullptr,         ApplyRaceStatus, ApplyCompetitor, ApplyCompetitorExtended,
    ApplyRunInfo,    ApplyClassInfo,  ApplySetting,    ApplyRacePosition,
    ApplyPQPosition, ApplyInitialize, ApplyPassing};
} // namespace

void ApplyCommand(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command)
        return;
    // The high bit is masked off before the lookup: kind 0x82 and kind 2 both reach
    // ApplyCompetitor.
    const std::size_t kind = Command->GetCommandType() & 0x7F;
    // Kinds 11 to 127 fall outside the table and are ignored.
    if (kind < handlers.size() && handlers[kind])
        handlers[kind](Command, Info);
}

void ApplyRaceStatus(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    // Each of the five fields is applied only when present with its kind, so a short record
    // updates just its leading fields.
    if (const std::optional<int> lapsToGo = IntParameter(*Command, 1))
        Info->SetLapsToGo(*lapsToGo);
    if (const QString* timeToGo = StrParameter(*Command, 2))
        Info->SetTimeToGo(FeedTimeToMicroseconds(*timeToGo));
    // The time of day is an offset added to the model's day start.
    if (const QString* timeOfDay = StrParameter(*Command, 3))
        Info->SetCurrentTime(FeedTimeOfDayToMicroseconds(*timeOfDay, Info->GetDayStart()));
    if (const QString* raceTime = StrParameter(*Command, 4))
        Info->SetRaceTime(FeedTimeToMicroseconds(*raceTime));
    if (const QString* flag = StrParameter(*Command, 5)) {
        // Nearly every status repeats the flag; the model publishes only a change.
        const QStringView trimmed = TrimBlanksAndControls(*flag);
        // The trimmed view is compared, so "Green " after "Green" changes nothing.
        if (trimmed != Info->GetFlagStatus())
            Info->SetFlagStatus(trimmed.toString());
    }
}

void ApplyCompetitor(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    TRCompetitorInfo* competitor = CompetitorOfRecord(*Command, *Info);
    if (!competitor)
        return;
    SetCompetitorText(*Command, 2, *competitor, &TRCompetitorInfo::SetNumber);
    // The transponder arrives as an integer and is stored as its decimal text; a string there is
    // ignored.
    if (const std::optional<int> transponder = IntParameter(*Command, 3))
        competitor->SetTransponderNumber(QString::number(*transponder));
    SetCompetitorText(*Command, 4, *competitor, &TRCompetitorInfo::SetFirstName);
    SetCompetitorText(*Command, 5, *competitor, &TRCompetitorInfo::SetLastName);
    SetCompetitorText(*Command, 6, *competitor, &TRCompetitorInfo::SetNationality);
    SetCompetitorClass(*Command, 7, *competitor);
}

void ApplyCompetitorExtended(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    TRCompetitorInfo* competitor = CompetitorOfRecord(*Command, *Info);
    if (!competitor)
        return;
    // The same fields as ApplyCompetitor, except that the class is in slot 3 and additional data
    // in slot 7 takes the place of the transponder.
    SetCompetitorText(*Command, 2, *competitor, &TRCompetitorInfo::SetNumber);
    SetCompetitorClass(*Command, 3, *competitor);
    SetCompetitorText(*Command, 4, *competitor, &TRCompetitorInfo::SetFirstName);
    SetCompetitorText(*Command, 5, *competitor, &TRCompetitorInfo::SetLastName);
    SetCompetitorText(*Command, 6, *competitor, &TRCompetitorInfo::SetNationality);
    SetCompetitorText(*Command, 7, *competitor, &TRCompetitorInfo::SetAdditionalData);
}

void ApplyRunInfo(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    TRRunInfo* run = Info->GetRun();
    if (const std::optional<int> runNumber = IntParameter(*Command, 1))
        run->SetRunNumber(*runNumber);
    const QString* description = StrParameter(*Command, 2);
    // An absent description clears the stored one, unlike the other handlers, which keep a field
    // whose parameter is absent.
    run->SetDescription(description ? *description : QString());
    if (description && !description->isEmpty())
        RequestLayoutForPrefix(LayoutPrefixOfRun(*description));
}

void ApplyClassInfo(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    const std::optional<int> classNumber = IntParameter(*Command, 1);
    // Negative class numbers are dropped before FindClass; a class the model does not find leaves
    // nothing to set.
    if (!classNumber || *classNumber < 0)
        return;
    if (TRCompetitorClassInfo* competitorClass = Info->FindClass(*classNumber))
        competitorClass->SetDescription(StrParameterOrEmpty(*Command, 2).toString());
}

void ApplySetting(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    const QString* item = StrParameter(*Command, 1);
    if (!item || item->isEmpty())
        return;
    const QStringView value = StrParameterOrEmpty(*Command, 2);
    // Only these two items are known; any other item is ignored.
    if (IsSameText(*item, u"TRACKNAME"))
        Info->GetTrack()->SetName(value.toString());
    else if (IsSameText(*item, u"TRACKLENGTH"))
        Info->GetTrack()->SetLength(DecimalNumber(value));
}

void ApplyRacePosition(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    const std::optional<int> position = LinePosition(*Command);
    if (!position)
        return;
    // Position 1 starts a new standing: all in-race flags are cleared, and this line and the
    // following ones set them again, so a competitor left out of the new standing stays cleared.
    if (*position == 1)
        Info->ClearInRaceFlags();
    TRRaceInfoLine* line = Info->GetRaceLine(*position);
    line->SetPosition(*position);
    if (const QString* registration = StrParameter(*Command, 2))
        line->SetRegistrationNumber(*registration);
    if (const std::optional<int> laps = IntParameter(*Command, 3))
        line->SetLaps(*laps);
    if (const QString* totalTime = StrParameter(*Command, 4))
        line->SetTotalTime(FeedTimeToMicroseconds(*totalTime));

    // The registration is read back from the line, so a record without one still links the
    // competitor that the line already held.
    TRCompetitorInfo* competitor = Info->FindCompetitor(line->GetRegistrationNumber());
    if (!competitor)
        return;
    // The old position is saved first; swapping these two calls would make both positions equal.
    competitor->SetPreviousRacePosition(competitor->GetRacePosition());
    competitor->SetRacePosition(*position);
    competitor->SetInRace(true);
    competitor->SetRaceLaps(line->GetLaps());
}

void ApplyPQPosition(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    const std::optional<int> position = LinePosition(*Command);
    if (!position)
        return;
    TRPQInfoLine* line = Info->GetPQLine(*position);
    line->SetPosition(*position);
    if (const QString* registration = StrParameter(*Command, 2))
        line->SetRegistrationNumber(*registration);
    if (const std::optional<int> bestLap = IntParameter(*Command, 3))
        line->SetBestLap(*bestLap);

    TRCompetitorInfo* competitor = Info->FindCompetitor(line->GetRegistrationNumber());
    if (!competitor)
        return;
    competitor->SetPreviousPQPosition(competitor->GetPQPosition());
    competitor->SetPQPosition(*position);
    competitor->SetBestLapNumber(line->GetBestLap());
    if (const QString* bestLapTime = StrParameter(*Command, 4)) {
        // FeedTimeToMicroseconds already maps the feed's no-time texts to 0.
        line->SetBestLapTime(FeedTimeToMicroseconds(*bestLapTime));
        // A time equal to RaceModel::NoLapTime is stored as 0.
        if (line->GetBestLapTime() == RaceModel::NoLapTime) {
            line->SetBestLapTime(0);
        } else if (line->GetBestLap() > 0 && (Info->GetBestLapTime() == 0 ||
                                              Info->GetBestLapTime() > line->GetBestLapTime())) {
            // An equal time keeps the earlier holder.
            Info->SetBestLapTime(line->GetBestLapTime());
            Info->SetBestLapNumber(line->GetBestLap());
            Info->SetBestLapCompetitor(competitor);
        }
    }
    // When parameter 4 is absent, the line keeps its earlier time and the competitor copies that.
    competitor->SetBestLapTime(line->GetBestLapTime());
    // The speed uses the track length at this moment; a TRACKLENGTH setting that arrives later
    // does not recompute it.
    competitor->SetBestSpeed(BestSpeed(Info->GetTrack()->GetLength(), line->GetBestLapTime()));
}

void ApplyInitialize(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    // An absent date reads as empty text, which does not give three fields and so falls back to
    // today's date.
    Info->Initialize(FeedDateTimeToMicroseconds(StrParameterOrEmpty(*Command, 1),
                                                StrParameterOrEmpty(*Command, 2)));
}

void ApplyPassing(const TRVelmoraCommand* Command, TRVelmoraInfo* Info)
{
    if (!Command || !Info)
        return;
    TRCompetitorInfo* competitor = CompetitorOfRecord(*Command, *Info);
    if (!competitor)
        return;
    const TMicroTime lap = FeedTimeToMicroseconds(StrParameterOrEmpty(*Command, 2));
    const TMicroTime total = FeedTimeToMicroseconds(StrParameterOrEmpty(*Command, 3));
    // A lap or total of 0 or less, which includes the feed's no-time values, drops the passing.
    if (lap <= 0 || total <= 0)
        return;
    competitor->SetLastLap(lap, total);
    // The passing is stamped with the local clock, not with a feed time.
    competitor->SetLastPassingTime(GetCurrentMicroseconds());
    Info->AddPassing(competitor->GetRegistrationNumber(), lap, total);
}

LayoutPrefixHandler SetLayoutPrefixHandler(LayoutPrefixHandler Handler)
{
    // std::exchange stores the new handler and returns the old one, so a caller can restore it;
    // passing an empty function uninstalls.
    return std::exchange(InstalledLayoutPrefixHandler(), std::move(Handler));
}
