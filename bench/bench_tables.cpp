// The race table's paint, offscreen: a table 1920 pixels wide with 40
// standings in 19 visible columns.
// BM_RaceTablePaint: one paint of the whole table (header and every cell).
// BM_RaceTablePageTurn: the same table showing 80 standings 40 a page, each
// paint after the paging timer's tick.
// BM_RaceTableCellData: the cell data alone, as one paint asks for it.

#include "racedata/TRLineFramer.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/ModelFeed.h"
#include "support/WidgetBenchmarks.h"
#include "views/tables/TRViewRaceInfo.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {
constexpr int Rows = 40;
constexpr int Standings = 2 * Rows;
constexpr int Width = 1920;

// Forty competitors in a race of about twenty laps, the first two on the
// same lap, the rest a lap or more down.
void FeedRace(TRVelmoraInfo& Model)
{
    QStringList lines{QStringLiteral("$C,1,\"Open class\""),
                      QStringLiteral("$E,\"TRACKLENGTH\",\"2.35\"")};
    for (int position = 1; position <= Standings; ++position) {
        const QString key = QString::number(1000 + position);
        lines.append(QStringLiteral("$COMP,\"%1\",\"%2\",1,\"Firstname%2\",\"Lastname%2\","
                                    "\"NED\",\"Team %2\"")
                         .arg(key)
                         .arg(position));
        lines.append(QStringLiteral("$G,%1,\"%2\",%3,\"00:%4:%5.123\"")
                         .arg(position)
                         .arg(key)
                         .arg(20 - position / 3)
                         .arg(30 + position / 6)
                         .arg(position % 60, 2, 10, QLatin1Char('0')));
        lines.append(QStringLiteral("$H,%1,\"%2\",7,\"00:01:%3.456\"")
                         .arg(position)
                         .arg(key)
                         .arg(20 + position % 30));
        lines.append(QStringLiteral("$J,\"%1\",\"00:01:%2.789\",\"00:30:00\"")
                         .arg(key)
                         .arg(21 + position % 30));
    }
    TRLineFramer framer;
    ApplyFeedBytes(framer, (lines.join(u"\r\n") + u"\r\n").toUtf8(), Model);
}

struct RaceTable
{
    RaceTable()
    {
        FeedRace(model);
        view->SetInfo(&model);
        view->SetMaxRowLimit(Rows + 1);
        view->UpdateRowCount();
        TOvcTable& table = Table();
        table.setGeometry(0, 0, Width, (Rows + 1) * table.DefaultRowHeight());
        for (int col = 0; col < table.ColCount(); ++col)
            table.Column(col).SetWidth(Width / table.ColCount());
        panel.resize(table.size());
        image = QImage(table.size(), QImage::Format_ARGB32_Premultiplied);
        panel.show();
        QCoreApplication::processEvents();
    }
    ~RaceTable() { view->Detach(); }
    RaceTable(const RaceTable&) = delete;
    RaceTable& operator=(const RaceTable&) = delete;

    TOvcTable& Table() const { return *view->GetTable(); }
    // As a child of the layout panel paints: without a window background.
    void Paint()
    {
        Table().render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }

    QWidget panel;
    TRVelmoraInfo model;
    std::shared_ptr<TRViewRaceInfo> view = TRViewBase::Create<TRViewRaceInfo>(&panel);
    QImage image;
};

void BM_RaceTablePaint(benchmark::State& state)
{
    RaceTable race;
    for (auto _ : state)
        race.Paint();
    state.counters["rows"] = race.Table().RowLimit() - 1;
    state.counters["columns"] = race.Table().ColCount();
}
BENCHMARK(BM_RaceTablePaint)->Unit(benchmark::kMicrosecond);

void BM_RaceTablePageTurn(benchmark::State& state)
{
    RaceTable race;
    for (auto _ : state) {
        race.view->NextPage();
        race.Paint();
    }
    state.counters["pages"] = race.view->GetPageCount();
}
BENCHMARK(BM_RaceTablePageTurn)->Unit(benchmark::kMicrosecond);

void BM_RaceTableCellData(benchmark::State& state)
{
    RaceTable race;
    const TOvcTable& table = race.Table();
    for (auto _ : state) {
        for (int row = 1; row < table.RowLimit(); ++row)
            for (int col = 0; col < table.ColCount(); ++col)
                benchmark::DoNotOptimize(table.CellData(row, col));
    }
}
BENCHMARK(BM_RaceTableCellData)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
