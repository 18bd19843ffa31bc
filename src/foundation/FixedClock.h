#pragma once

#include "foundation/MicroTime.h"

#include <QDateTime>
#include <QStringView>

#include <optional>

// Holds the present time still for tests and tools: while it lives, both clock
// hooks report one local wall-clock time, which only Advance and Set move. The
// hooks it replaced come back when it is destroyed, so instances nest.
class FixedClock
{
public:
    // Only the date and the time as shown are used; the zone of now is ignored.
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();

    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Reads "YYYY-MM-DD hh:mm:ss.zzz" as a wall-clock time (returned with no zone
    // offset); on bad text returns nothing and puts the reason in error if given.
    static std::optional<QDateTime> Parse(QStringView text, QString* error = nullptr);

    void Set(const QDateTime& now);
    void Advance(TMicroTime microseconds);
    TMicroTime Microseconds() const { return Now; }

private:
    TMicroTime Now = 0;
    MicrosecondClock previousMicrosecondClock;
    DateTimeClock previousDateTimeClock;
};
