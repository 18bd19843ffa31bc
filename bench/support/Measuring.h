#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

using BenchClock = std::chrono::steady_clock;

namespace Measuring {
inline constexpr int WaitMs = 60000;
} // namespace Measuring

// Runs the event loop, waiting for events, until Done holds; false when
// TimeoutMs passed first.
bool ProcessUntil(const std::function<bool()>& Done, int TimeoutMs = Measuring::WaitMs);

// The sample at that fraction (0.5 the median) of the sorted samples; 0
// without samples.
double Percentile(std::vector<double> Samples, double Fraction);

double Milliseconds(BenchClock::duration Duration);

// Times each of the benchmark's iterations by Sample, in seconds; a Sample
// that gives nothing ends the run with Failure. Reports the median, the 99th
// percentile and the longest in milliseconds; false after a failure.
bool TimeEachIteration(benchmark::State& State,
                       const std::function<std::optional<double>()>& Sample, const char* Failure);
