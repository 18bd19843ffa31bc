// The feed reader under load from a local TCP peer: lines per second through
// the reader into the race model, and the memory a peer costs that floods
// without line ends. The reader starts discovery, which sends the multicast
// query, so run this in a network namespace of its own:
//   tests/netns-run build/reader-release/bench/bench_reader
#include "racedata/CommandHandlers.h"
#include "racedata/TRVelmoraCommand.h"
#include "racedata/TRVelmoraInfo.h"
#include "racedata/TRVelmoraInfoReader.h"
#include "support/FeedSession.h"
#include "support/IsolatedNetwork.h"
#include "support/LoopbackPeer.h"
#include "support/ProcessStatus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {
constexpr int SessionRepeats = 10;
constexpr int FloodMilliseconds = 3000;

TRVelmoraInfoReaderOptions FeedOn(quint16 port)
{
    TRVelmoraInfoReaderOptions options;
    options.FeedPort = port;
    return options;
}

// Connects to the peer and runs the event loop until the reader reports the
// connection closed, after the last line; the seconds that took.
double RunUntilClosed(TRVelmoraInfoReader& reader)
{
    QEventLoop loop;
    QObject::connect(&reader, &TRVelmoraInfoReader::Closed, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    reader.SetAddress(QStringLiteral("127.0.0.1"));
    reader.Start();
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Lets VmHWM measure from here on (where the kernel allows it).
void ResetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void BM_ReaderLinesIntoTheModel(benchmark::State& state)
{
    const FeedSession& session = PracticeAndRaceSession();
    qint64 applied = 0;
    for (auto _ : state) {
        int repeats = 0;
        LoopbackPeer peer([&session, &repeats] {
            return repeats++ < SessionRepeats ? QByteArrayView(session.Bytes) : QByteArrayView();
        });
        TRVelmoraInfo model;
        TRVelmoraInfoReader reader(FeedOn(peer.Port()));
        reader.SetOnCommand([&model, &applied](const TRVelmoraCommand& command) {
            ApplyCommand(&command, &model);
            ++applied;
        });
        state.SetIterationTime(RunUntilClosed(reader));
    }
    if (applied != state.iterations() * SessionRepeats * session.Lines)
        state.SkipWithError("lines were lost");
    state.SetItemsProcessed(applied);
    state.SetBytesProcessed(state.iterations() * SessionRepeats * session.Bytes.size());
    state.SetLabel(
        QStringLiteral("%1 x %2 lines").arg(SessionRepeats).arg(session.Lines).toStdString());
}
BENCHMARK(BM_ReaderLinesIntoTheModel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReaderFloodWithoutLineEnds(benchmark::State& state)
{
    const QByteArray chunk(64 * 1024, 'x');
    for (auto _ : state) {
        const QDeadlineTimer flooding(FloodMilliseconds);
        LoopbackPeer peer([&chunk, &flooding] {
            return flooding.hasExpired() ? QByteArrayView() : QByteArrayView(chunk);
        });
        TRVelmoraInfoReader reader(FeedOn(peer.Port()));
        int commands = 0;
        reader.SetOnCommand([&commands](const TRVelmoraCommand&) { ++commands; });
        // Samples at every idle turn of the event loop, which also shows
        // that the loop keeps turning.
        qint64 mostPending = 0;
        qint64 turns = 0;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, &sampler, [&] {
            ++turns;
            mostPending = std::max(mostPending, reader.GetPendingBytes());
        });
        sampler.start(0);
        ResetPeakResident();
        const qint64 self = QCoreApplication::applicationPid();
        const double residentBefore = StatusMiB(self, "VmRSS");
        const double seconds = RunUntilClosed(reader);
        state.SetIterationTime(seconds);
        state.SetBytesProcessed(peer.Sent());
        state.counters["pending_max_KiB"] = double(mostPending) / 1024;
        state.counters["VmHWM_MiB"] = StatusMiB(self, "VmHWM");
        state.counters["VmHWM_over_start_MiB"] = StatusMiB(self, "VmHWM") - residentBefore;
        state.counters["idle_turns/s"] = double(turns) / seconds;
        state.counters["lines"] = commands;
    }
}
BENCHMARK(BM_ReaderFloodWithoutLineEnds)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!OnlyLoopbackIsUp(argv[0]))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
