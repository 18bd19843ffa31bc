// The race screen as the display shows it: the real main window offscreen on
// a 1920 x 1080 screen with the shipped race layout (the race table 21
// standings a page, the at-the-line table and the value views), fed a race of
// 40 competitors over its feed socket. The window's reader starts discovery,
// which sends a multicast query, so run this in a network namespace of its own:
//   tests/netns-run build/release/bench/bench_racescreen
// BM_RaceScreenTablePaint/page: one paint of the race table as the layout
// shows it.
// BM_RaceScreenTablePaint/all: the same table showing all 40 standings at
// once, no row limit and rows low enough to fit.
// BM_PassingToScreen: a crossing's "J" line and the "G" lines it changes,
// written to the socket, until the race table has repainted what changed in
// the changed rows on its page and the at-the-line table its newest row;
// 1,000 crossings.
// BM_FeedFlood (about 35 s): 10,000 lines a second for 30 s from a peer
// thread; the gaps between the ticks of a 16 ms timer, and the time from the
// sending of the last crossing until both tables have painted it.

#include "foundation/RegistrySettings.h"
#include "platform/SettingsStore.h"
#include "racedata/TRVelmoraInfo.h"
#include "shell/TRLayoutSwitcher.h"
#include "shell/TVarlixMonitorMainForm.h"
#include "support/IsolatedNetwork.h"
#include "support/LoopbackPeer.h"
#include "support/Measuring.h"
#include "support/PaintWatch.h"
#include "support/RaceFeed.h"
#include "views/BuiltInViews.h"
#include "views/tables/TRViewAtTheLineInfo.h"
#include "views/tables/TRViewRaceInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {
constexpr QSize ScreenSize(1920, 1080);
constexpr int FirstCrossings = 2 * RaceFeed::Competitors;
constexpr int Paints = 2000;
constexpr int Crossings = 1000;
constexpr int WarmUpCrossings = 50;
constexpr int FloodLinesPerMs = 10;
constexpr auto FloodTime = std::chrono::seconds(30);
constexpr int TickMs = 16;

template <class View>
View* FindView(const TVarlixMonitorMainForm& Window)
{
    for (const std::shared_ptr<IRViewBase>& view : Window.GetViews()) {
        if (auto* found = dynamic_cast<View*>(view.get()))
            return found;
    }
    return nullptr;
}

// The main window fed on Port until the race layout shows every standing.
class RaceScreen
{
public:
    explicit RaceScreen(quint16 Port)
        : window(Options(Port))
    {
        window.show();
    }

    // False when the race layout did not come with all standings in time.
    bool WaitForRace()
    {
        return ProcessUntil([this] {
            race = FindView<TRViewRaceInfo>(window);
            atTheLine = FindView<TRViewAtTheLineInfo>(window);
            return race && atTheLine &&
                   window.GetLayoutSwitcher()->GetCurrentLayoutFile().endsWith(u"/R-Race.xml") &&
                   window.GetModel()->GetRaceCount() == RaceFeed::Competitors;
        });
    }

    const TRVelmoraInfo& Model() const { return *window.GetModel(); }
    TOvcTable& RaceTable() const { return *race->GetTable(); }
    TOvcTable& AtTheLineTable() const { return *atTheLine->GetTable(); }

    // Whether the model holds what the crossing sent.
    bool Applied(const RaceFeed::Crossing& Crossing) const
    {
        const TRLap& lap = Model().GetLap();
        if (lap.GetRegistrationNumber() != QLatin1StringView(Crossing.Registration) ||
            lap.GetTotalTime() != Crossing.Total)
            return false;
        const auto& lines = Model().GetRaceLines();
        for (const RaceFeed::Standing& standing : Crossing.Standings) {
            if (std::size_t(standing.Position) >= lines.size())
                return false;
            const TRRaceInfoLine* line = lines[std::size_t(standing.Position)].get();
            if (!line || line->GetTotalTime() != standing.Total ||
                line->GetRegistrationNumber() != QLatin1StringView(standing.Registration))
                return false;
        }
        return true;
    }

    // The race table's rows on the page shown that hold the crossing's standings.
    std::vector<QRect> ChangedRows(const RaceFeed::Crossing& Crossing) const
    {
        std::vector<QRect> rows;
        const TOvcTable& table = RaceTable();
        for (int row = 1; row < table.RowLimit(); ++row) {
            const qint64 index = race->DataIndex(row);
            for (const RaceFeed::Standing& standing : Crossing.Standings) {
                if (standing.Position == index)
                    rows.push_back(RowRect(table, row));
            }
        }
        return rows;
    }

    QRect NewestRow() const { return RowRect(AtTheLineTable(), atTheLine->GetNewestIndex() + 1); }

    TVarlixMonitorMainForm window;
    TRViewRaceInfo* race = nullptr;
    TRViewAtTheLineInfo* atTheLine = nullptr;

private:
    static TRVelmoraInfoReaderOptions Options(quint16 Port)
    {
        TRVelmoraInfoReaderOptions options;
        options.FeedPort = Port;
        options.DiscoveryGrace = 0;
        return options;
    }

    static QRect RowRect(const TOvcTable& Table, int RowNum)
    {
        const QHeaderView& rows = *Table.verticalHeader();
        return QRect(0, rows.sectionViewportPosition(RowNum - 1), Table.viewport()->width(),
                     rows.sectionSize(RowNum - 1));
    }
};

// Waits, after the crossing was sent, until both tables have painted it: the
// newest row of the at-the-line table and, in each changed row of the race
// table that its page shows, what changed (none on the page: nothing to wait
// for there).
class CrossingWatch
{
public:
    explicit CrossingWatch(const RaceScreen& Screen)
        : screen(Screen)
        , race(Screen.RaceTable().viewport())
        , atTheLine(Screen.AtTheLineTable().viewport())
    {}

    // Crossing is read while the tables paint; it must stay until Done.
    void Expect(const std::function<const RaceFeed::Crossing*()>& Crossing)
    {
        crossing = Crossing;
        // The table repaints the cells that changed, at least one in each
        // changed row.
        race.Expect([this](const QPaintEvent& Event) {
            const RaceFeed::Crossing* sent = crossing();
            if (!sent || !screen.Applied(*sent))
                return false;
            const std::vector<QRect> rows = screen.ChangedRows(*sent);
            return std::all_of(rows.begin(), rows.end(), [&Event](const QRect& Row) {
                return Event.region().intersects(Row);
            });
        });
        atTheLine.Expect([this](const QPaintEvent& Event) {
            const RaceFeed::Crossing* sent = crossing();
            return sent && screen.Applied(*sent) &&
                   QRegion(screen.NewestRow()).subtracted(Event.region()).isEmpty();
        });
    }

    // When both have painted it; nothing yet.
    std::optional<BenchClock::time_point> PaintedAt() const
    {
        const RaceFeed::Crossing* sent = crossing();
        if (!atTheLine.PaintedAt() || !sent)
            return std::nullopt;
        if (race.PaintedAt())
            return std::max(*race.PaintedAt(), *atTheLine.PaintedAt());
        if (screen.ChangedRows(*sent).empty())
            return atTheLine.PaintedAt();
        return std::nullopt;
    }

private:
    const RaceScreen& screen;
    std::function<const RaceFeed::Crossing*()> crossing;
    PaintWatch race;
    PaintWatch atTheLine;
};

// A race screen fed by a socket of this thread.
class FedRaceScreen
{
public:
    FedRaceScreen()
    {
        if (!server.listen(QHostAddress::LocalHost))
            return;
        screen = std::make_unique<RaceScreen>(server.serverPort());
        if (!ProcessUntil([this] { return server.hasPendingConnections(); }))
            return;
        peer = server.nextPendingConnection();
        QByteArray start = feed.Start();
        for (int i = 0; i < FirstCrossings; ++i) {
            const RaceFeed::Crossing crossing = feed.Next();
            start += crossing.Status + crossing.Lines;
        }
        peer->write(start);
        ready = screen->WaitForRace();
    }

    QTcpServer server;
    std::unique_ptr<RaceScreen> screen;
    QTcpSocket* peer = nullptr;
    RaceFeed feed;
    bool ready = false;
};

void BM_RaceScreenTablePaint(benchmark::State& state)
{
    FedRaceScreen fed;
    if (!fed.ready) {
        state.SkipWithError("the race layout did not show the race");
        return;
    }
    TRViewRaceInfo& race = *fed.screen->race;
    TOvcTable& table = *race.GetTable();
    const bool allRows = state.range(0) != 0;
    if (allRows) {
        race.SetMaxRowLimit(0);
        race.SetRowHeight(table.height() / (RaceFeed::Competitors + 1));
        race.UpdateRowCount();
    }
    QCoreApplication::processEvents();
    // As the window paints it, without the flush to the screen, which the
    // platform holds to its refresh rate.
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        table.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(allRows ? "all standings" : "a page");
    state.counters["rows"] = table.RowLimit() - 1;
}
BENCHMARK(BM_RaceScreenTablePaint)
    ->ArgName("all")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(Paints)
    ->Unit(benchmark::kMicrosecond);

void BM_PassingToScreen(benchmark::State& state)
{
    FedRaceScreen fed;
    if (!fed.ready) {
        state.SkipWithError("the race layout did not show the race");
        return;
    }
    CrossingWatch watch(*fed.screen);
    RaceFeed::Crossing crossing;
    int lines = 0;
    const auto pass = [&]() -> std::optional<double> {
        crossing = fed.feed.Next();
        lines += 1 + int(crossing.Standings.size());
        // Status lines are no part of the crossing.
        fed.peer->write(crossing.Status);
        fed.peer->flush();
        watch.Expect([&crossing] { return &crossing; });
        const BenchClock::time_point start = BenchClock::now();
        fed.peer->write(crossing.Lines);
        fed.peer->flush();
        if (!ProcessUntil([&watch] { return watch.PaintedAt().has_value(); }))
            return std::nullopt;
        return std::chrono::duration<double>(*watch.PaintedAt() - start).count();
    };
    for (int i = 0; i < WarmUpCrossings; ++i) {
        if (!pass()) {
            state.SkipWithError("the crossing did not reach the screen");
            return;
        }
    }

    lines = 0;
    if (TimeEachIteration(state, pass, "the crossing did not reach the screen"))
        state.counters["lines_per_crossing"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_PassingToScreen)
    ->Iterations(Crossings)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The timing computer of the flood, in the peer's thread: the race's start at
// once, then, once told to, FloodLinesPerMs lines a millisecond for FloodTime,
// then one last crossing, and the connection stays until the end is told.
class Flood
{
public:
    QByteArrayView Next()
    {
        switch (phase) {
        case Phase::Start:
            chunk = feed.Start();
            for (int i = 0; i < FirstCrossings; ++i)
                Append(feed.Next());
            phase = Phase::Waiting;
            return chunk;
        case Phase::Waiting:
            WaitFor(go);
            if (ended)
                return {};
            started = BenchClock::now();
            phase = Phase::Flooding;
            [[fallthrough]];
        case Phase::Flooding:
            return Flooding();
        case Phase::Last:
            WaitFor(ended);
            return {};
        }
        return {};
    }

    std::atomic<bool> go = false;
    std::atomic<bool> ended = false;
    // The last crossing, once sent.
    std::atomic<const RaceFeed::Crossing*> sent = nullptr;
    std::atomic<qint64> lines = 0;
    BenchClock::time_point started;
    BenchClock::time_point lastSentAt;

private:
    enum class Phase { Start, Waiting, Flooding, Last };

    // Also returns when the end came first.
    void WaitFor(const std::atomic<bool>& Flag) const
    {
        while (!Flag && !ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Append(const RaceFeed::Crossing& Crossing)
    {
        chunk += Crossing.Status + Crossing.Lines;
        lines += Crossing.LineCount();
    }

    QByteArrayView Flooding()
    {
        chunk.clear();
        while (chunk.isEmpty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto elapsed = BenchClock::now() - started;
            if (elapsed >= FloodTime) {
                last = feed.Next();
                chunk = last.Status + last.Lines;
                lastSentAt = BenchClock::now();
                sent = &last;
                phase = Phase::Last;
                return chunk;
            }
            const qint64 due =
                std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() *
                FloodLinesPerMs;
            while (floodLines < due) {
                const RaceFeed::Crossing crossing = feed.Next();
                floodLines += crossing.LineCount();
                Append(crossing);
            }
        }
        return chunk;
    }

    RaceFeed feed;
    QByteArray chunk;
    RaceFeed::Crossing last;
    qint64 floodLines = 0;
    Phase phase = Phase::Start;
};

void BM_FeedFlood(benchmark::State& state)
{
    for (auto _ : state) {
        Flood flood;
        LoopbackPeer peer([&flood] { return flood.Next(); });
        const auto end = qScopeGuard([&flood] { flood.ended = true; });
        RaceScreen screen(peer.Port());
        if (!screen.WaitForRace()) {
            state.SkipWithError("the race layout did not show the race");
            return;
        }
        CrossingWatch watch(screen);
        watch.Expect([&flood] { return flood.sent.load(); });

        std::vector<double> gaps;
        BenchClock::time_point lastTick = BenchClock::now();
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
            const BenchClock::time_point now = BenchClock::now();
            gaps.push_back(Milliseconds(now - lastTick));
            lastTick = now;
        });
        ticks.start(TickMs);
        const qint64 startLines = flood.lines;
        flood.go = true;
        if (!ProcessUntil([&watch] { return watch.PaintedAt().has_value(); },
                          2 * Measuring::WaitMs)) {
            state.SkipWithError("the last crossing did not reach the screen");
            return;
        }
        ticks.stop();
        const double seconds =
            std::chrono::duration<double>(flood.lastSentAt - flood.started).count();
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = double(flood.lines - startLines) / seconds;
        state.counters["tick_gap_p99_ms"] = Percentile(gaps, 0.99);
        state.counters["tick_gap_median_ms"] = Percentile(gaps, 0.5);
        state.counters["tick_gap_max_ms"] = Percentile(gaps, 1.0);
        state.counters["last_line_to_screen_ms"] =
            Milliseconds(*watch.PaintedAt() - flood.lastSentAt);
    }
}
BENCHMARK(BM_FeedFlood)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    if (!OnlyLoopbackIsUp(argv[0]))
        return 1;
    // One screen of 1920 x 1080 for the offscreen platform.
    QTemporaryDir folder;
    const QString screens = folder.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(
            QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                           "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, \"dpr\": 1}]}")
                .arg(ScreenSize.width())
                .arg(ScreenSize.height())
                .toUtf8()) < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    SettingsStore::SetFolderForTests(folder.path());
    RegisterBuiltInViews();
    QLocale::setDefault(QLocale::c());
    // The shipped layouts stand beside the programs.
    OverrideProgramRootDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
