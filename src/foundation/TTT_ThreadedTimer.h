#pragma once

#include <functional>
#include <memory>

class TTimerThread;

// Periodic timer whose interval is measured by a worker thread; every tick runs in the main
// thread, so tick handlers may touch the model, sockets and screen without locks. Every
// operation must be called in the main thread. A tick handler may destroy its own timer:
// nothing touches the timer after the handler returns.
class TTT_ThreadedTimer
{
public:
    using TNotifyEvent = std::function<void(TTT_ThreadedTimer* Sender)>;

    TTT_ThreadedTimer();
    ~TTT_ThreadedTimer();
    TTT_ThreadedTimer(const TTT_ThreadedTimer&) = delete;
    TTT_ThreadedTimer& operator=(const TTT_ThreadedTimer&) = delete;

    void SetEnabled(bool Value);
    bool GetEnabled() const;
    void SetInterval(unsigned Value);
    unsigned GetInterval() const;

    TNotifyEvent OnTimer;

    void DoTimer();

private:
    std::unique_ptr<TTimerThread> worker;
    bool Enabled = false;
};
