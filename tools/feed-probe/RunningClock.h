#pragma once

#include "foundation/MicroTime.h"

#include <QDateTime>
#include <QElapsedTimer>

// While it lives, both clock hooks report a local wall-clock time that starts
// at the given one and runs on with the monotonic clock; the hooks it replaced
// come back when it is destroyed. For live runs that must see time pass.
class RunningClock
{
public:
    // Only the date and the time as shown are used; the zone of start is ignored.
    explicit RunningClock(const QDateTime& start);
    ~RunningClock();
    RunningClock(const RunningClock&) = delete;
    RunningClock& operator=(const RunningClock&) = delete;

private:
    TMicroTime Now() const;

    TMicroTime origin;
    QElapsedTimer elapsed;
    MicrosecondClock previousMicrosecondClock;
    DateTimeClock previousDateTimeClock;
};
