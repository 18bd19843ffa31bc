// The value views on a layout panel of 1920 x 1080, offscreen.
// BM_LoadValueLayout: a layout file of 20 value views (the 13 kinds, some
// twice) from reading the file until the panel has painted the last view;
// 100 loads.
// BM_MonitorInfoToValueViews: one "MonitorInfo" publication (a new time of
// day) until all 20 views have taken it.

#include "platform/gui/TRPanel.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/Measuring.h"
#include "support/WidgetBenchmarks.h"
#include "views/BuiltInViews.h"
#include "views/IRViewBase.h"
#include "views/ViewRegistry.h"
#include "views/layoutfile/TRXmlLoadView.h"
#include "views/layoutfile/TRXmlSaveView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// The views cycle through the thirteen classes below by index modulo 13, so views 13 to 19 repeat
// the first seven classes.
constexpr int Views = 20;
constexpr int Loads = 100;
constexpr int Publications = 10000;

const QStringList ValueViewClasses = {
    u"ViewRunDescription"_s,  u"ViewLabel"_s,       u"ViewBestLapTime"_s,    u"ViewLapsToGo"_s,
    u"ViewCurrentRaceTime"_s, u"ViewCurrentTime"_s, u"ViewXMLDescription"_s, u"ViewBestLap"_s,
    u"ViewBestSpeed"_s,       u"ViewTrackLength"_s, u"ViewTrackName"_s,      u"ViewRaceTimeToGo"_s,
    u"ViewBestName"_s};

// A shown window with the layout panel, the race model and the views on it.
struct ValueScreen
{
    // The panel is made with the window as its parent and placed 74 pixels down, so its 1006
    // pixels of height fill the rest of the 1080-pixel window.
    ValueScreen()
        : window(std::make_unique<QWidget>())
        , panel(new TRPanel(u"pCentral"_s, Colors::clWhite, window.get()))
        , model(std::make_unique<TRVelmoraInfo>())
    {
        window->resize(1920, 1080);
        panel->setGeometry(0, 74, 1920, 1006);
        window->show();
    }
    // Detaching in the destructor body runs while the model and window still exist, before any
    // member is destroyed.
    ~ValueScreen() { Clear(); }

    // Binds the view to this screen's model and keeps a shared reference in views; the number of
    // views is what the load benchmark checks.
    void Take(const std::shared_ptr<IRViewBase>& View)
    {
        View->SetInfo(model.get());
        views.push_back(View);
    }
    void Clear()
    {
        for (const std::shared_ptr<IRViewBase>& view : views)
            view->Detach();
        views.clear();
        // Delivers the pending DeferredDelete events now, so objects scheduled with deleteLater up
        // to this point are destroyed here rather than when an event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QWidget> window;
    TRPanel* panel;
    std::unique_ptr<TRVelmoraInfo> model;
    std::vector<std::shared_ptr<IRViewBase>> views;
};

// Twenty value views in rows down the panel, each showing its value.
void AddValueViews(ValueScreen& Screen)
{
    for (int i = 0; i < Views; ++i) {
        const std::shared_ptr<IRViewBase> view =
            CreateView(ValueViewClasses.at(i % ValueViewClasses.size()), Screen.panel);
        // Two columns 960 pixels apart and rows 90 pixels apart: view 19 lands at x 980, y 830,
        // and its 80-pixel height ends at 910, inside the 1006-pixel panel.
        view->GetControl()->setGeometry(20 + i % 2 * 960, 20 + i / 2 * 90, 900, 80);
        Screen.Take(view);
    }
}

void BM_LoadValueLayout(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u"Q-Values.xml"_s);
    ValueScreen screen;
    AddValueViews(screen);
    // The file is written once from live views, and the screen is then cleared so that each load
    // starts from an empty panel.
    TRXmlSaveView().Save(file, screen.panel, &screen.views);
    screen.Clear();

    const auto load = [&]() -> std::optional<double> {
        // Clearing before the clock starts keeps the teardown of the previous load out of the
        // measured time.
        screen.Clear();
        const BenchClock::time_point start = BenchClock::now();
        TRXmlLoadView().Load(
            file, screen.panel,
            [&screen](const std::shared_ptr<IRViewBase>& View) { screen.Take(View); });
        // repaint paints synchronously, so the measured span includes painting every loaded view.
        screen.panel->repaint();
        const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
        // A load that yields anything other than twenty views returns no time instead of a
        // measurement.
        if (int(screen.views.size()) != Views)
            return std::nullopt;
        return seconds;
    };
    TimeEachIteration(state, load, "the layout did not load its views");
}
BENCHMARK(BM_LoadValueLayout)->Iterations(Loads)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MonitorInfoToValueViews(benchmark::State& state)
{
    ValueScreen screen;
    AddValueViews(screen);
    // Noon in microseconds, 43,200,000,000; each call adds one second, so every publication sets a
    // time different from the previous one.
    TMicroTime time = 12LL * 3600 * 1'000'000;
    const auto publish = [&]() -> std::optional<double> {
        time += 1'000'000;
        const BenchClock::time_point start = BenchClock::now();
        // Only the SetCurrentTime call is timed, so the measurement covers whatever work it does
        // before returning.
        screen.model->SetCurrentTime(time);
        return std::chrono::duration<double>(BenchClock::now() - start).count();
    };
    TimeEachIteration(state, publish, "no publication");
}
BENCHMARK(BM_MonitorInfoToValueViews)
    ->Iterations(Publications)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, [] { RegisterBuiltInViews(); });
}
