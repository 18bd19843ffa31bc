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
    const auto index = std::size_t(Fraction * double(Samples.size() - 1) + 0.5);
    return Samples[std::min(index, Samples.size() - 1)];
}

double Milliseconds(BenchClock::duration Duration)
{
    return std::chrono::duration<double, std::milli>(Duration).count();
}
