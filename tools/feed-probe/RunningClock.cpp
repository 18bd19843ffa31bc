/*
 * Makes both clock hooks report a time that starts at a given local date and time and advances
 * with a monotonic timer. The constructor converts the start once and starts the timer. Both hooks
 * call Now, and the destructor reinstalls the hooks it saved.
 */
#include "RunningClock.h"

RunningClock::RunningClock(const QDateTime& start)
{
    const QDate date = start.date();
    const QTime time = start.time();
    // Milliseconds are scaled to microseconds, so 250 ms gives 250000.
    origin = EncodeMicroseconds(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                time.second(), time.msec() * 1000);
    elapsed.start();
    previousMicrosecondClock = SetMicrosecondClock([this] { return Now(); });
    previousDateTimeClock = SetDateTimeClock([this] { return MicrosecondsToDateTime(Now()); });
}

RunningClock::~RunningClock()
{
    SetMicrosecondClock(std::move(previousMicrosecondClock));
    SetDateTimeClock(std::move(previousDateTimeClock));
}

// Millisecond steps, as the clock of the time base has.
TMicroTime RunningClock::Now() const
{
    // 1.5 s after construction this returns origin plus 1500000.
    return origin + elapsed.elapsed() * 1000;
}
