#include "Measuring.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <algorithm>

bool ProcessUntil(const std::function<bool()>& Done, int TimeoutMs)
{
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

double Percentile(std::vector<double> Samples, double Fraction)
{
    if (Samples.empty())
        return 0;
    std::sort(Samples.begin(), Samples.end());
    const auto index = std::size_t(Fraction * double(Samples.size() - 1) + 0.5);
    return Samples[std::min(index, Samples.size() - 1)];
}

double Milliseconds(BenchClock::duration Duration)
{
    return std::chrono::duration<double, std::milli>(Duration).count();
}
