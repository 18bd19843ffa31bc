// Feed bytes through the line framer and the line command. The input starts with
// four control bytes: the split point of the two chunks and the length of a run
// of filler bytes put in at that point, which reaches the line limit with short
// inputs. The lines of the two chunks must equal those of the whole stream.
#include "foundation/tmcLogClient.h"
#include "racedata/LineFramer.h"
#include "racedata/uVelmoraCommand.h"

#include <QByteArray>
#include <QList>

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
    static AcceptingSink sink;
    SetLogSink(&sink);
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
    TRLineFramer framer;
    qsizetype index = 0;
    const auto onLine = [&](QByteArrayView line) {
        Check(line.endsWith("\r\n") && line.size() <= TRLineFramer::LineLimit + 1);
        Check(index < wholeLines.size() && line == wholeLines[index]);
        ++index;
        const TRVelmoraCommand command = TRVelmoraCommand::FromLine(line);
        CheckCommand(command);
        // The command handlers take the command here once they exist.
    };
    framer.Append(QByteArrayView(stream).first(cut), onLine);
    framer.Append(QByteArrayView(stream).sliced(cut), onLine);
    Check(index == wholeLines.size());
    Check(framer.PendingSize() == wholePending && wholePending <= TRLineFramer::LineLimit);
    return 0;
}
