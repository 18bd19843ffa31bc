/*
 * Times how long three time formatters take on a lap time and on a race total, since the tables
 * format one time per painted cell.
 */
#include "foundation/DateTimeFormat.h"

#include <benchmark/benchmark.h>

// The tables format one time per painted cell.
namespace {
// 83,456,789 microseconds is 83.456789 seconds, just over a minute.
constexpr TMicroTime LapTime = 83'456'789;
// 26 hours plus 3.0045 seconds, more than a day.
constexpr TMicroTime RaceTotal = 26 * MicroTime::MicrosecondsPerHour + 3'004'500;

void BM_FormatDuration(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDuration(LapTime));
}
BENCHMARK(BM_FormatDuration);

void BM_FormatTimeMinutes(benchmark::State& state)
{
    // Set before the timed loop, so only the formatting is measured.
    SetLocaleSettings(LocaleSettings::FixedEnglish());
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatTime(u"nn:ss.zzz", LapTime));
}
BENCHMARK(BM_FormatTimeMinutes);

void BM_FormatDurationAsTotalHours(benchmark::State& state)
{
    SetLocaleSettings(LocaleSettings::FixedEnglish());
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDurationAs(u"bb:nn:ss.zzz", RaceTotal));
}
BENCHMARK(BM_FormatDurationAsTotalHours);
} // namespace

BENCHMARK_MAIN();
