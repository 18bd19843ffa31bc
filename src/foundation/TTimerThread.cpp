/*
 * Waits out a timer's interval on a worker thread that posts each tick to the main thread's Qt
 * event loop. The worker then waits until that tick has run, so at most one tick is ever queued.
 * The worker, the main thread and the queued tick share one Shared block guarded by its mutex. The
 * setters bump generation and notify to restart a wait. The destructor sets terminated and clears
 * tick before joining.
 */
#include "foundation/TTimerThread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Everything the worker and a queued tick share. It outlives the timer as long as either still
// needs it, so a tick that reaches the main thread after destruction finds `tick` empty.
struct TTimerThread::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> tick;
    unsigned interval = 1000;
    bool ticking = false;
    bool terminated = false;
    bool tickPending = false;
    std::uint64_t generation = 0; // counts changes, so that a wait in progress restarts
};

TTimerThread::TTimerThread(std::function<void()> Tick)
    : state(std::make_shared<Shared>())
{
    state->tick = std::move(Tick);
}

TTimerThread::~TTimerThread()
{
    {
        const std::lock_guard lock(state->mutex);
        state->terminated = true;
        // Clearing tick under the lock makes a tick still queued to the main thread do nothing.
        state->tick = nullptr;
    }
    state->wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void TTimerThread::SetTicking(bool Value)
{
    {
        const std::lock_guard lock(state->mutex);
        state->ticking = Value;
        ++state->generation;
    }
    Changed();
}

void TTimerThread::SetInterval(unsigned Value)
{
    {
        const std::lock_guard lock(state->mutex);
        state->interval = Value;
        ++state->generation;
    }
    Changed();
}

unsigned TTimerThread::GetInterval() const
{
    const std::lock_guard lock(state->mutex);
    return state->interval;
}

void TTimerThread::Changed()
{
    // The worker is started at most once; afterwards a change only wakes it, and it parks itself
    // while ticking is off.
    if (thread.joinable()) {
        state->wake.notify_all();
        return;
    }
    bool needed = false;
    {
        const std::lock_guard lock(state->mutex);
        needed = state->ticking && state->interval > 0;
    }
    if (needed)
        thread = std::thread(&TTimerThread::Execute, state);
}

void TTimerThread::Execute(const std::shared_ptr<Shared>& state)
{
    std::unique_lock lock(state->mutex);
    while (!state->terminated) {
        if (!state->ticking || state->interval == 0) {
            state->wake.wait(lock);
            continue;
        }
        const auto generation = state->generation;
        // True when woken by a change or by termination before the interval ran out; a change then
        // starts a fresh full wait, so lowering the interval from 1000 to 500 ms at 300 ms gives a
        // tick 500 ms later.
        const bool interrupted =
            state->wake.wait_for(lock, std::chrono::milliseconds(state->interval), [&] {
                return state->terminated || state->generation != generation;
            });
        if (interrupted)
            continue;

        state->tickPending = true;
        lock.unlock();
        const bool queued = HandOver(state);
        lock.lock();
        // Without an application nothing would clear tickPending, so it is cleared here and the
        // worker goes on to the next interval.
        if (!queued)
            state->tickPending = false;
        state->wake.wait(lock, [&] { return state->terminated || !state->tickPending; });
    }
}

bool TTimerThread::HandOver(const std::shared_ptr<Shared>& state)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application)
        return false;
    // The lambda holds the shared pointer, which keeps Shared alive until the queued tick runs,
    // even if the timer is gone.
    return QMetaObject::invokeMethod(
        application, [state] { RunTick(state); }, Qt::QueuedConnection);
}

void TTimerThread::RunTick(const std::shared_ptr<Shared>& state)
{
    std::function<void()> tick;
    {
        const std::lock_guard lock(state->mutex);
        tick = state->tick;
    }
    // Run from a copy: the tick may destroy the timer, and with it `state->tick`.
    if (tick)
        tick();
    {
        const std::lock_guard lock(state->mutex);
        state->tickPending = false;
    }
    state->wake.notify_all();
}
