// The main window's cost, measured in two ways. All start the feed reader,
// whose discovery sends a multicast query, so run the program in a network
// namespace of its own:
//   tests/netns-run build/release/bench/bench_mainwindow
// BM_RunNameRepaint: a run-information line written to the feed socket until
// the top bar's run name has been repainted, offscreen, over 1,000 run changes.
// BM_ProgramAtRest (about 80 s): the release program under xvfb-run with the
// feed connected and one race-status line a second; CPU time over 60 s and
// resident memory.
// BM_ProgramLiveRace (about 80 s): the same at 1920 x 1080 with the shipped
// race layout showing a race of 40 competitors fed 20 lines a second, each
// crossing with its standings in one write.
// BM_ProgramLongSession (about 150 s): the same layout and race, two hours of
// it at 50 times its pace; resident memory early and at the end.

#include "platform/SettingsStore.h"
#include "shell/TVarlixMonitorMainForm.h"
#include "support/IsolatedNetwork.h"
#include "support/Measuring.h"
#include "support/PaintWatch.h"
#include "support/ProcessStatus.h"
#include "support/RaceFeed.h"
#include "support/WidgetBenchmarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTime>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {
constexpr int RunChanges = 1000;
constexpr int WarmUpChanges = 20;

QByteArray RunChange(int Run)
{
    // The run name reaches the top bar with the model's next "MonitorInfo"
    // publication, which the race-status line behind it makes.
    return QStringLiteral(
               "$B,%1,\"Run %1\"\r\n$F,10,\"00:10:00\",\"%2\",\"00:05:00\",\"Green\"\r\n")
        .arg(Run)
        .arg(QTime(0, 0).addSecs(Run).toString(QStringLiteral("HH:mm:ss")))
        .toLatin1();
}

void BM_RunNameRepaint(benchmark::State& state)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    TRVelmoraInfoReaderOptions options;
    options.FeedPort = server.serverPort();
    options.DiscoveryGrace = 0;
    TVarlixMonitorMainForm window(options);
    window.show();
    if (!ProcessUntil([&server] { return server.hasPendingConnections(); })) {
        state.SkipWithError("the window did not connect");
        return;
    }
    QTcpSocket* peer = server.nextPendingConnection();
    auto* label = window.findChild<QLabel*>(QStringLiteral("lRun"));
    PaintWatch watch(label);

    int run = 0;
    const auto change = [&]() -> std::optional<double> {
        ++run;
        const QString expected = u"Run " % QString::number(run);
        watch.Expect([label, expected](const QPaintEvent&) { return label->text() == expected; });
        const QByteArray lines = RunChange(run);
        const BenchClock::time_point start = BenchClock::now();
        peer->write(lines);
        peer->flush();
        if (!ProcessUntil([&watch] { return watch.PaintedAt().has_value(); }))
            return std::nullopt;
        return std::chrono::duration<double>(*watch.PaintedAt() - start).count();
    };
    for (int i = 0; i < WarmUpChanges; ++i)
        change();

    TimeEachIteration(state, change, "the run name was not repainted");
}
BENCHMARK(BM_RunNameRepaint)
    ->Iterations(RunChanges)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// utime + stime in clock ticks, field 14 and 15 of /proc/<pid>/stat.
std::optional<long long> CpuTicks(qint64 Pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The command name in parentheses may hold blanks; fields count from behind it.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

// Runs Tick every TickMs for Seconds in the event loop.
void RunTicks(int TickMs, int Seconds, const std::function<void()>& Tick)
{
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int left = Seconds * 1000 / TickMs;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        Tick();
        if (--left <= 0)
            loop.quit();
    });
    timer.start(TickMs);
    loop.exec();
}

// The release program under xvfb-run on a screen of ScreenSize, connected to
// a feed on port 50000 that has sent Start: Run gets its process id and the
// feed's socket. The program ends when Run returns.
void WithProgram(benchmark::State& state, QSize ScreenSize, const QByteArray& Start,
                 const std::function<void(qint64 Pid, QTcpSocket& Peer)>& Run)
{
    const QString program = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../src/app/varlix-monitor"));
    QTemporaryDir folder;
    QTcpServer server;
    if (!QFile::exists(program) || !folder.isValid() ||
        !server.listen(QHostAddress::LocalHost, 50000)) {
        state.SkipWithError("needs the built program, a temporary folder and port 50000");
        return;
    }
    QProcess monitor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    monitor.setProcessEnvironment(environment);
    monitor.setWorkingDirectory(folder.path());
    monitor.start(
        QStringLiteral("xvfb-run"),
        {QStringLiteral("-a"), QStringLiteral("-s"),
         QStringLiteral("-screen 0 %1x%2x24").arg(ScreenSize.width()).arg(ScreenSize.height()),
         QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo $$ > pid; exec \"$0\""),
         program});
    const auto stop = qScopeGuard([&monitor, &folder] {
        QFile pidFile(folder.filePath(QStringLiteral("pid")));
        if (pidFile.open(QIODevice::ReadOnly))
            ::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), SIGTERM);
        if (!monitor.waitForFinished(10000))
            monitor.kill();
        monitor.waitForFinished();
    });
    if (!ProcessUntil([&server] { return server.hasPendingConnections(); },
                      2 * Measuring::WaitMs)) {
        state.SkipWithError("the program did not connect");
        return;
    }
    QTcpSocket* peer = server.nextPendingConnection();
    QFile pidFile(folder.filePath(QStringLiteral("pid")));
    if (!pidFile.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no process id");
        return;
    }
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    peer->write(Start);
    Run(pid, *peer);
}

// The program of WithProgram fed by Tick every TickMs: its CPU time over 60 s,
// after a few seconds to settle, and its memory.
void MeasureProgram(benchmark::State& state, QSize ScreenSize, const QByteArray& Start, int TickMs,
                    const std::function<void(QTcpSocket&)>& Tick)
{
    constexpr int MeasuredSeconds = 60;
    constexpr int SettleSeconds = 5;
    WithProgram(state, ScreenSize, Start, [&](qint64 Pid, QTcpSocket& Peer) {
        const auto tick = [&Tick, &Peer] { Tick(Peer); };
        RunTicks(TickMs, SettleSeconds, tick);
        for (auto _ : state) {
            const std::optional<long long> before = CpuTicks(Pid);
            const BenchClock::time_point start = BenchClock::now();
            RunTicks(TickMs, MeasuredSeconds, tick);
            const std::optional<long long> after = CpuTicks(Pid);
            const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
            if (!before || !after) {
                state.SkipWithError("the program ended");
                return;
            }
            state.SetIterationTime(seconds);
            const double cpuSeconds = double(*after - *before) / double(sysconf(_SC_CLK_TCK));
            state.counters["cpu_percent_of_core"] = 100.0 * cpuSeconds / seconds;
            state.counters["rss_MiB"] = StatusMiB(Pid, "VmRSS");
            state.counters["hwm_MiB"] = StatusMiB(Pid, "VmHWM");
        }
    });
}

void BM_ProgramAtRest(benchmark::State& state)
{
    int second = 0;
    MeasureProgram(
        state, QSize(1280, 800), "$I,\"11:58:00\",\"1 May 2024\"\r\n$B,1,\"Heat 1 [R]\"\r\n", 1000,
        [&second](QTcpSocket& Peer) {
            ++second;
            Peer.write(QStringLiteral("$F,10,\"00:10:00\",\"%1\",\"00:05:00\",\"Green\"\r\n")
                           .arg(QTime(12, 0).addSecs(second).toString(QStringLiteral("HH:mm:ss")))
                           .toLatin1());
        });
}
BENCHMARK(BM_ProgramAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A race of 40 competitors at 1920 x 1080 with the shipped race layout, its
// standings filled, then 20 lines a second: a status line once a second, and
// between them each crossing with the standings it changes in one write, as
// the timing computer sends them, once the lines since the last write add up
// to it.
void BM_ProgramLiveRace(benchmark::State& state)
{
    constexpr int LineMs = 50;
    constexpr int LinesPerStatus = 1000 / LineMs;
    constexpr int FirstCrossings = 2 * RaceFeed::Competitors;
    RaceFeed race;
    QByteArray start = race.Start();
    for (int i = 0; i < FirstCrossings; ++i) {
        const RaceFeed::Crossing crossing = race.Next();
        start += crossing.Status + crossing.Lines;
    }
    RaceFeed::Crossing next = race.Next();
    int tick = 0;
    int due = 0;
    MeasureProgram(state, QSize(1920, 1080), start, LineMs, [&](QTcpSocket& Peer) {
        ++due;
        if (++tick % LinesPerStatus == 0) {
            Peer.write(race.Status());
            --due;
        }
        const int lines = 1 + int(next.Standings.size());
        if (due < lines)
            return;
        Peer.write(next.Lines);
        due -= lines;
        next = race.Next();
    });
}
BENCHMARK(BM_ProgramLiveRace)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A race of two hours, 40 competitors, replayed at 50 times its pace (one race
// second every 20 ms, 144 s in all) through the program at 1920 x 1080 with
// the shipped race layout: its resident memory after the first race minute
// (before the first crossing), after ten race minutes, after the first minute
// of the replay and at the end.
void BM_ProgramLongSession(benchmark::State& state)
{
    constexpr int RaceSecondMs = 20;
    constexpr int RaceSeconds = 2 * 3600;
    constexpr int FirstMinuteTicks = 60;
    constexpr int TenMinutesTicks = 600;
    constexpr int WallMinuteTicks = 60 * 1000 / RaceSecondMs;
    constexpr qint64 Second = 1'000'000;
    RaceFeed race;
    WithProgram(state, QSize(1920, 1080), race.Start(), [&](qint64 Pid, QTcpSocket& Peer) {
        RaceFeed::Crossing next = race.Next();
        int tick = 0;
        double firstRaceMinute = 0;
        double tenRaceMinutes = 0;
        double firstWallMinute = 0;
        for (auto _ : state) {
            const BenchClock::time_point start = BenchClock::now();
            RunTicks(RaceSecondMs, RaceSeconds * RaceSecondMs / 1000, [&] {
                ++tick;
                for (; next.Total <= tick * Second; next = race.Next())
                    Peer.write(next.Status + next.Lines);
                if (tick == FirstMinuteTicks)
                    firstRaceMinute = StatusMiB(Pid, "VmRSS");
                if (tick == TenMinutesTicks)
                    tenRaceMinutes = StatusMiB(Pid, "VmRSS");
                if (tick == WallMinuteTicks)
                    firstWallMinute = StatusMiB(Pid, "VmRSS");
            });
            const double end = StatusMiB(Pid, "VmRSS");
            if (end < 0) {
                state.SkipWithError("the program ended");
                return;
            }
            state.SetIterationTime(
                std::chrono::duration<double>(BenchClock::now() - start).count());
            state.counters["rss_race_minute_MiB"] = firstRaceMinute;
            state.counters["rss_race_10_minutes_MiB"] = tenRaceMinutes;
            state.counters["rss_replay_minute_MiB"] = firstWallMinute;
            state.counters["rss_end_MiB"] = end;
            state.counters["hwm_MiB"] = StatusMiB(Pid, "VmHWM");
            state.counters["race_seconds"] = tick;
        }
    });
}
BENCHMARK(BM_ProgramLongSession)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    if (!OnlyLoopbackIsUp(argv[0]))
        return 1;
    QTemporaryDir settings;
    return RunWidgetBenchmarks(argc, argv,
                               [&] { SettingsStore::SetFolderForTests(settings.path()); });
}
