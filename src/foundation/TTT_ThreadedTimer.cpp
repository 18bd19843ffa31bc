#include "foundation/TTT_ThreadedTimer.h"

#include "foundation/TRLogClient.h"
#include "foundation/TTimerThread.h"

namespace {
TRLogClient& TimerLog()
{
    static TRLogClient log(QStringLiteral("ThreadedTimer"));
    return log;
}
} // namespace

TTT_ThreadedTimer::TTT_ThreadedTimer()
    : worker(std::make_unique<TTimerThread>([this] { DoTimer(); }))
{}

TTT_ThreadedTimer::~TTT_ThreadedTimer() = default;

void TTT_ThreadedTimer::SetEnabled(bool Value)
{
    if (Value == Enabled)
        return;
    Enabled = Value;
    try {
        worker->SetTicking(Value);
    } catch (...) {
        // A worker that cannot start leaves the timer disabled, so that the next
        // enabling tries again.
        LogCaughtException(TimerLog(), u"Timer not started");
        Enabled = false;
        worker->SetTicking(false);
    }
}

bool TTT_ThreadedTimer::GetEnabled() const
{
    return Enabled;
}

void TTT_ThreadedTimer::SetInterval(unsigned Value)
{
    if (Value == worker->GetInterval())
        return;
    const bool wasEnabled = Enabled;
    SetEnabled(false);
    worker->SetInterval(Value);
    SetEnabled(wasEnabled);
}

unsigned TTT_ThreadedTimer::GetInterval() const
{
    return worker->GetInterval();
}

void TTT_ThreadedTimer::DoTimer()
{
    if (!Enabled || !OnTimer)
        return;
    // Called from a copy so that a handler which destroys this timer still returns safely;
    // nothing below may touch the timer.
    const TNotifyEvent handler = OnTimer;
    try {
        handler(this);
    } catch (...) {
        // Periodic work never raises; the timer keeps ticking.
        LogCaughtException(TimerLog(), u"Timer tick failed");
    }
}
