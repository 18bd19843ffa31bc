/*
 * Timing helpers for the benchmarks. ProcessUntil drives Qt's event loop until a condition holds
 * or time runs out. TimeEachIteration collects one sample per benchmark iteration and reports them
 * through Percentile as median, 99th-percentile and maximum counters.
 */
#include "Measuring.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int HeartbeatMs = 5;
} // namespace

bool ProcessUntil(const std::function<bool()>& Done, int TimeoutMs)
{
    // The loop sleeps while nothing happens, as the program's own does; the
    // heartbeat makes it look again now and then.
    QTimer heartbeat;
    heartbeat.start(HeartbeatMs);
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done()) {
        // The deadline is checked only between events, so when nothing else arrives the wait can
        // run past TimeoutMs by up to one 5 ms heartbeat.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double Percentile(std::vector<double> Samples, double Fraction)
{
    if (Samples.empty())
        return 0;
    std::sort(Samples.begin(), Samples.end());
    // The index is the nearest rank, rounded. With 5 samples and 0.99, 0.99 × 4 + 0.5 = 4.46 gives
    // index 4, the largest; the min keeps a Fraction above 1 in range.
    const auto index = std::size_t(Fraction * double(Samples.size() - 1) + 0.5);
    return Samples[std::min(index, Samples.size() - 1)];
}

double Milliseconds(BenchClock::duration Duration)
{
    return std::chrono::duration<double, std::milli>(Duration).count();
}

bool TimeEachIteration(benchmark::State& State,
                       const std::function<std::optional<double>()>& Sample, const char* Failure)
{
    std::vector<double> samples;
    for (auto _ : State) {
        const std::optional<double> seconds = Sample();
        if (!seconds) {
            State.SkipWithError(Failure);
            return false;
        }
        // The sampled seconds become the iteration's reported time; the same value in milliseconds
        // goes into the counters below.
        State.SetIterationTime(*seconds);
        samples.push_back(*seconds * 1000.0);
    }
    State.counters["median_ms"] = Percentile(samples, 0.5);
    State.counters["p99_ms"] = Percentile(samples, 0.99);
    State.counters["max_ms"] = Percentile(samples, 1.0);
    return true;
}
