/*
 * A watcher thread waits on a condition variable for up to Limit and aborts the program through
 * qFatal unless the guard is destroyed first; the destructor sets the flag, wakes the thread and
 * joins it.
 */
#include "support/HangGuard.h"

#include <QtGlobal>

HangGuard::HangGuard(std::chrono::milliseconds Limit, const char* What)
    : watcher([this, Limit, What] {
        std::unique_lock lock(mutex);
        // The predicate covers spurious wakeups and a notify that comes before the wait starts.
        if (!left.wait_for(lock, Limit, [this] { return done; }))
            qFatal("%s did not end within %lld ms", What, static_cast<long long>(Limit.count()));
    })
{}

HangGuard::~HangGuard()
{
    {
        const std::lock_guard lock(mutex);
        // Set under the lock so the watcher cannot miss it between checking and waiting.
        done = true;
    }
    left.notify_one();
    watcher.join();
}
