// The grid of the table views painting a full standings table offscreen: 40
// data rows of 19 columns at 1920 pixels wide, a glyph column, a cell-data
// callback that hands out a prepared text per cell and an attribute callback that
// alternates the row colours. The table paints as a child of the layout panel
// does (no window background). Run from the release build:
//   build/release/bench/bench_grid
// BM_RepaintStandings: the same texts as the paint before, as on most repaints.
// BM_PaintNewStandings: every text differs from the paint before.

#include "views/layoutfile/ColumnXml.h"
#include "support/WidgetBenchmarks.h"
#include "views/tables/TOvcTable.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int DataRows = 40;
constexpr int Columns = 19;
constexpr int RowHeight = 28;
constexpr int Width = 1920;

class Standings
{
public:
    Standings()
        : image(Width, RowHeight * (DataRows + 1), QImage::Format_ARGB32_Premultiplied)
    {
        table.SetDisplayOnly(true);
        table.SetColCount(Columns);
        table.SetRowLimit(DataRows + 1);
        table.SetDefaultRowHeight(RowHeight);
        table.LockedRowsCell().ShowLetters = false;
        for (int i = 0; i < Columns; ++i) {
            table.LockedRowsCell().Headings.append(u"column " + QString::number(i));
            if (i == 1)
                MakeGlyphCell(table, i);
            else
                MakeStringCell(table, i);
            table.Column(i).SetWidth(Width / Columns);
            table.Column(i).SetColumnObject(std::make_unique<TRExtraColumnSettings>(i));
        }
        table.SetOnGetCellData([this](int Row, int Col) -> TOvcCellData {
            if (Col == 1)
                return Row % 3 + 1;
            return QStringView(texts[std::size_t((Row - 1) * Columns + Col)]);
        });
        table.SetOnGetCellAttributes([](int Row, int, TOvcCellAttributes& Attributes) {
            if (Row > 0)
                Attributes.Color = Row % 2 ? TColor(0x00B9FFB9) : TColor(0x00B9FFFF);
        });
        table.resize(image.size());
        SetTexts(0);
    }

    // A text of its own in every cell, which no paint before has shown unless
    // Round repeats.
    void SetTexts(int Round)
    {
        texts.clear();
        for (int cell = 0; cell < DataRows * Columns; ++cell)
            texts.push_back(QString::number(Round) + u" " + QString::number(cell));
    }

    void Paint()
    {
        table.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }

private:
    TOvcTable table;
    QImage image;
    std::vector<QString> texts;
};

void BM_RepaintStandings(benchmark::State& state)
{
    Standings standings;
    standings.Paint();
    for (auto _ : state)
        standings.Paint();
}
BENCHMARK(BM_RepaintStandings)->Unit(benchmark::kMicrosecond);

void BM_PaintNewStandings(benchmark::State& state)
{
    Standings standings;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        standings.SetTexts(++round);
        state.ResumeTiming();
        standings.Paint();
    }
}
BENCHMARK(BM_PaintNewStandings)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
