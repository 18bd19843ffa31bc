/*
 * Runs Google Benchmark inside a Qt widget application. The platform is set before QApplication
 * reads it, and benchmark::Initialize takes its own flags out first. The application lives until
 * every benchmark has run.
 */
#include "WidgetBenchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int RunWidgetBenchmarks(int Argc, char** Argv, const std::function<void()>& Prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&Argc, Argv);
    QApplication app(Argc, Argv);
    if (Prepare)
        Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
