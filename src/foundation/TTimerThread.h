#pragma once

#include <functional>
#include <memory>
#include <thread>

// The worker of a thread-driven timer: waits out the interval on a thread of its own and hands
// each tick to the main thread, waiting until it has run there. The thread starts at the first
// moment there is something to tick and parks while ticking is off or the interval is 0.
// Every operation must be called in the main thread.
class TTimerThread
{
public:
    // Tick runs in the main thread, with no lock held.
    explicit TTimerThread(std::function<void()> Tick);
    // Returns at once wherever the worker is; a tick already queued then does nothing.
    ~TTimerThread();
    TTimerThread(const TTimerThread&) = delete;
    TTimerThread& operator=(const TTimerThread&) = delete;

    // Each change restarts the wait in progress.
    void SetTicking(bool Value);
    void SetInterval(unsigned Value);
    unsigned GetInterval() const;

private:
    struct Shared;

    void Changed();
    static void Execute(const std::shared_ptr<Shared>& state);
    static bool HandOver(const std::shared_ptr<Shared>& state);
    static void RunTick(const std::shared_ptr<Shared>& state);

    std::shared_ptr<Shared> state;
    std::thread thread;
};
