// The main window's cost, measured in two ways. Both start the feed reader,
// whose discovery sends a multicast query, so run the program in a network
// namespace of its own:
//   tests/netns-run build/release/bench/bench_mainwindow
// BM_RunNameRepaint: a run-information line written to the feed socket until
// the top bar's run name has been repainted, offscreen, over 1,000 run changes.
// BM_ProgramAtRest (about 80 s): the release program under xvfb-run with the
// feed connected and one race-status line a second; CPU time over 60 s and
// resident memory.

#include "platform/SettingsStore.h"
#include "shell/TVarlixMonitorMainForm.h"

#include <QApplication>
#include <QDeadlineTimer>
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
using Clock = std::chrono::steady_clock;
constexpr int RunChanges = 1000;
constexpr int WarmUpChanges = 20;
constexpr int WaitMs = 60000;

bool ProcessUntil(const std::function<bool()>& Done, int TimeoutMs = WaitMs)
{
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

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

// Notes the moment the label has painted the text it waits for.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QLabel* Label)
        : label(Label)
    {
        label->installEventFilter(this);
    }
    void Expect(const QString& Text)
    {
        expected = Text;
        paintedAt.reset();
    }
    std::optional<Clock::time_point> paintedAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != label || event->type() != QEvent::Paint || label->text() != expected)
            return false;
        label->removeEventFilter(this);
        QCoreApplication::sendEvent(label, event);
        label->installEventFilter(this);
        paintedAt = Clock::now();
        return true;
    }

private:
    QLabel* label;
    QString expected;
};

double Percentile(std::vector<double> Samples, double Fraction)
{
    std::sort(Samples.begin(), Samples.end());
    const auto index = std::size_t(Fraction * double(Samples.size() - 1) + 0.5);
    return Samples[std::min(index, Samples.size() - 1)];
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
        watch.Expect(u"Run " % QString::number(run));
        const QByteArray lines = RunChange(run);
        const Clock::time_point start = Clock::now();
        peer->write(lines);
        peer->flush();
        if (!ProcessUntil([&watch] { return watch.paintedAt.has_value(); }))
            return std::nullopt;
        return std::chrono::duration<double>(*watch.paintedAt - start).count();
    };
    for (int i = 0; i < WarmUpChanges; ++i)
        change();

    std::vector<double> samples;
    samples.reserve(RunChanges);
    for (auto _ : state) {
        const std::optional<double> seconds = change();
        if (!seconds) {
            state.SkipWithError("the run name was not repainted");
            return;
        }
        state.SetIterationTime(*seconds);
        samples.push_back(*seconds * 1000.0);
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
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

// A "Vm..." line of /proc/<pid>/status in MiB.
double StatusMiB(qint64 Pid, const QByteArray& Name)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(Pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = Name + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(Name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void BM_ProgramAtRest(benchmark::State& state)
{
    constexpr int MeasuredSeconds = 60;
    constexpr int SettleSeconds = 5;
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
    monitor.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"),
                   QStringLiteral("-screen 0 1280x800x24"), QStringLiteral("sh"),
                   QStringLiteral("-c"), QStringLiteral("echo $$ > pid; exec \"$0\""), program});
    const auto stop = qScopeGuard([&monitor, &folder] {
        QFile pidFile(folder.filePath(QStringLiteral("pid")));
        if (pidFile.open(QIODevice::ReadOnly))
            ::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), SIGTERM);
        if (!monitor.waitForFinished(10000))
            monitor.kill();
        monitor.waitForFinished();
    });
    if (!ProcessUntil([&server] { return server.hasPendingConnections(); }, 2 * WaitMs)) {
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
    peer->write("$I,\"11:58:00\",\"1 May 2024\"\r\n$B,1,\"Heat 1 [R]\"\r\n");

    int second = 0;
    const auto nextSecond = [&] {
        ++second;
        peer->write(QStringLiteral("$F,10,\"00:10:00\",\"%1\",\"00:05:00\",\"Green\"\r\n")
                        .arg(QTime(12, 0).addSecs(second).toString(QStringLiteral("HH:mm:ss")))
                        .toLatin1());
        QEventLoop wait;
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        wait.exec();
    };
    for (int i = 0; i < SettleSeconds; ++i)
        nextSecond();

    for (auto _ : state) {
        const std::optional<long long> before = CpuTicks(pid);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < MeasuredSeconds; ++i)
            nextSecond();
        const std::optional<long long> after = CpuTicks(pid);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!before || !after) {
            state.SkipWithError("the program ended");
            return;
        }
        state.SetIterationTime(seconds);
        const double cpuSeconds = double(*after - *before) / double(sysconf(_SC_CLK_TCK));
        state.counters["cpu_percent_of_core"] = 100.0 * cpuSeconds / seconds;
        state.counters["rss_MiB"] = StatusMiB(pid, "VmRSS");
        state.counters["hwm_MiB"] = StatusMiB(pid, "VmHWM");
    }
}
BENCHMARK(BM_ProgramAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    SettingsStore::SetFolderForTests(settings.path());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
