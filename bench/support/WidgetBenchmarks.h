#pragma once

#include <functional>

// Runs the benchmarks of a program that needs a QApplication, on the offscreen
// platform unless QT_QPA_PLATFORM names another. Prepare runs once the
// application exists, before the first benchmark.
int RunWidgetBenchmarks(int Argc, char** Argv, const std::function<void()>& Prepare = {});
