// Feed bytes through the line framer, the line command and the command
// handlers into one race model. The input starts with four control bytes: the
// split point of the two chunks and the length of a run of filler bytes put in
// at that point, which reaches the line limit with short inputs. The lines of
// the two chunks must equal those of the whole stream, and the model must keep
// its bounds.
#include "foundation/FixedClock.h"
#include "foundation/TRLogClient.h"
#include "racedata/CommandHandlers.h"
#include "racedata/TRLineFramer.h"
#include "racedata/TRReceiverBase.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "racedata/TRVelmoraCommand.h"
#include "racedata/TRVelmoraInfo.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// Takes every message, so that the log paths are formatted too.
struct AcceptingSink : TRLogSink
{
    bool IsEnabled(int, int) override { return true; }
    void Write(int, int, const QString&) override {}
    int RegisterClient(const QString&) override { return 0; }
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckCommand(const TRVelmoraCommand& command)
{
    Check(command.GetCommandType() <= 10);
    Check(command.GetCommandType() != 0 || command.ParameterCount() == 0);
    Check(!command.GetParameter(-1) && !command.GetParameter(command.ParameterCount()));
    for (int i = 0; i < command.ParameterCount(); ++i) {
        const TRVelmoraCommandParameter* parameter = command.GetParameter(i);
        Check(parameter->IsInteger ? parameter->StrValue.isEmpty() : parameter->IntValue == 0);
    }
}

// Reads what each publication carries, as a view would.
class ReadingReceiver : public TRReceiverBase
{
public:
    ReadingReceiver()
        : TRReceiverBase(QStringLiteral("ReadingReceiver"))
    {}

    void ObjectEvent(TRInfoObject* Obj) override
    {
        if (const auto* line = dynamic_cast<TRPosInfoLine*>(Obj))
            Check(line->GetPosition() >= 0 && line->GetPosition() <= RaceModel::MaxLinePosition);
        else if (const auto* lap = dynamic_cast<TRLap*>(Obj))
            Check(lap->GetLapTime() > 0 && lap->GetTotalTime() > 0);
        else
            Check(dynamic_cast<TRVelmoraInfo*>(Obj) != nullptr);
    }
};

void SubscribeReaders()
{
    for (QStringView name : {ChannelName::ClearAll, ChannelName::MonitorInfo, ChannelName::PQInfo,
                             ChannelName::RaceInfo, ChannelName::AtTheLineInfo})
        RegisterReceiver(name, std::make_shared<ReadingReceiver>());
}

bool IsTrimmed(const QString& text)
{
    return text.isEmpty() || (text.front().unicode() > u' ' && text.back().unicode() > u' ');
}

void CheckModel(const TRVelmoraInfo& model)
{
    const auto linesBounded = [](std::size_t length, qint32 count) {
        return length % RaceModel::LineArrayStep == 0 &&
               length <= std::size_t(RaceModel::MaxLinePosition + 1) && count >= 0 &&
               (count == 0 || std::size_t(count) < length);
    };
    Check(linesBounded(model.GetRaceLines().size(), model.GetRaceCount()));
    Check(linesBounded(model.GetPQLines().size(), model.GetPQCount()));
    Check(model.GetCompetitors().size() <= std::size_t(RaceModel::MaxCompetitors));
    Check(model.GetClasses().size() <= std::size_t(RaceModel::MaxClasses));
    Check(std::isfinite(model.GetTrack()->GetLength()));
    Check(IsTrimmed(model.GetFlagStatus()));
    for (const auto& competitor : model.GetCompetitors())
        Check(std::isfinite(competitor->GetBestSpeed()) && competitor->GetBestSpeed() >= 0);
}

// Done once per process: every log message formatted, the clock held still,
// readers on every channel, and a check of each layout prefix requested.
struct FuzzSetup
{
    AcceptingSink sink;
    FixedClock clock{QDateTime(QDate(2024, 5, 18), QTime(14, 30))};

    FuzzSetup()
    {
        SetLogSink(&sink);
        SubscribeReaders();
        SetLayoutPrefixHandler([](const QString& Prefix) { Check(IsTrimmed(Prefix)); });
    }
};

QList<QByteArray> WholeStreamLines(QByteArrayView stream, qsizetype& pending)
{
    TRLineFramer framer;
    QList<QByteArray> lines;
    framer.Append(stream, [&lines](QByteArrayView line) { lines << line.toByteArray(); });
    pending = framer.PendingSize();
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzSetup setup;
    if (size < 4)
        return 0;
    const QByteArrayView input(data + 4, qsizetype(size - 4));
    const qsizetype split = (data[0] | data[1] << 8) % (input.size() + 1);
    const qsizetype filler = (data[2] << 8 | data[3]) * 2;
    const QByteArray stream =
        input.first(split).toByteArray() + QByteArray(filler, 'x') + input.sliced(split);
    const qsizetype cut = split + filler / 2;

    qsizetype wholePending = 0;
    const QList<QByteArray> wholeLines = WholeStreamLines(stream, wholePending);
    TRVelmoraInfo model;
    TRLineFramer framer;
    qsizetype index = 0;
    const auto onLine = [&](QByteArrayView line) {
        Check(line.endsWith("\r\n") && line.size() <= TRLineFramer::LineLimit + 1);
        Check(index < wholeLines.size() && line == wholeLines[index]);
        ++index;
        const TRVelmoraCommand command = TRVelmoraCommand::FromLine(line);
        CheckCommand(command);
        ApplyCommand(&command, &model);
    };
    framer.Append(QByteArrayView(stream).first(cut), onLine);
    framer.Append(QByteArrayView(stream).sliced(cut), onLine);
    Check(index == wholeLines.size());
    Check(framer.PendingSize() == wholePending && wholePending <= TRLineFramer::LineLimit);
    CheckModel(model);
    return 0;
}
