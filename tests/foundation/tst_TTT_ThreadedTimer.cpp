/*
 * Checks TTT_ThreadedTimer, whose worker thread waits out each interval and hands the tick to the
 * main thread. There it calls OnTimer, and the worker waits for that tick to finish. TickRecorder
 * counts ticks and catches nesting or ticks off the main thread. LetIntervalsPass runs the event
 * loop long enough for any stray tick to show. NoRoomForAThread makes starting a thread fail.
 * BlockMainThread lets a tick queue up. Each test builds one or more timers and drives them by
 * enabling, disabling, changing the interval, raising from the handler or destroying. HangGuard
 * bounds the tests that would hang if a wait were not cut short.
 */
#include "foundation/TTT_ThreadedTimer.h"

#include "platform/Exception.h"
#include "support/HangGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>

#include <chrono>
#include <memory>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr unsigned ShortInterval = 10;
constexpr unsigned LongInterval = 3600 * 1000; // a fault that waits this out hangs the test
// Milliseconds that each QTRY wait allows before failing.
constexpr int Patience = 5000;
// A destruction that takes longer than this makes HangGuard fail the test.
constexpr std::chrono::seconds EndsWithin(30);

// Counts ticks and checks that each runs alone in the main thread.
struct TickRecorder
{
    int ticks = 0;
    // depth goes up before the body runs and down after it, so deepest above 1 means one tick
    // began inside another.
    int depth = 0;
    int deepest = 0;
    bool offMainThread = false;
    TTT_ThreadedTimer* lastSender = nullptr;

    TTT_ThreadedTimer::TNotifyEvent Handler(std::function<void()> body = {})
    {
        // The lambda keeps this, so the recorder must outlive the timer; each test declares the
        // recorder before its timer.
        return [this, body](TTT_ThreadedTimer* Sender) {
            ++ticks;
            ++depth;
            deepest = std::max(deepest, depth);
            offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            lastSender = Sender;
            if (body)
                body();
            --depth;
        };
    }
};

// Runs the event loop until a second timer of the short interval has ticked
// three times: a timer that still ran would have ticked by then, and a tick it
// had already queued has been handled.
void LetIntervalsPass()
{
    int ticks = 0;
    // A timer of its own, destroyed on return, so it never affects the timer under test.
    TTT_ThreadedTimer witness;
    witness.OnTimer = [&ticks](TTT_ThreadedTimer*) { ++ticks; };
    witness.SetInterval(ShortInterval);
    witness.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, Patience);
}

// Leaves the process too little address space for a new thread's stack while
// it lives; root is bound by this limit too.
class NoRoomForAThread
{
public:
    NoRoomForAThread()
    {
        // The current limit is saved first so that the destructor can put it back.
        getrlimit(RLIMIT_AS, &before);
        QFile statm(QStringLiteral("/proc/self/statm"));
        // If statm cannot be read, the limit is left unchanged.
        if (!statm.open(QIODevice::ReadOnly))
            return;
        // The first field of statm is the total size of the process in pages; multiplying by the
        // page size gives bytes.
        const rlim_t used = statm.readLine().split(' ').value(0).toULongLong() * getpagesize();
        rlimit tight = before;
        // 256 KiB of room above what is used now leaves too little space for a new thread's
        // default stack.
        tight.rlim_cur = used + 256 * 1024;
        setrlimit(RLIMIT_AS, &tight);
    }
    ~NoRoomForAThread() { setrlimit(RLIMIT_AS, &before); }
    NoRoomForAThread(const NoRoomForAThread&) = delete;
    NoRoomForAThread& operator=(const NoRoomForAThread&) = delete;

private:
    rlimit before{};
};

// Keeps the main thread busy without processing events, so that a tick is queued meanwhile.
void BlockMainThread()
{
    // 100 ms, ten short intervals, with no events handled.
    QThread::msleep(ShortInterval * 10);
}
} // namespace

class tst_TTT_ThreadedTimer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createdDisabledWithDefaultInterval()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler();
        QVERIFY(!timer.GetEnabled());
        // A new timer is disabled, with an interval of 1000 ms.
        QCOMPARE(timer.GetInterval(), 1000u);

        timer.SetInterval(ShortInterval);
        QVERIFY(!timer.GetEnabled());
        QCOMPARE(timer.GetInterval(), ShortInterval);
        LetIntervalsPass();
        QCOMPARE(recorder.ticks, 0);
    }

    void neverEnabledEndsAtOnce()
    {
        // With a one-hour interval, a destructor that waited out the interval would trip the
        // guard.
        const HangGuard guard(EndsWithin, "a timer that was never enabled");
        TTT_ThreadedTimer timer;
        timer.SetInterval(LongInterval);
    }

    void ticksInMainThreadOneAtATime()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        // A handler that runs the event loop would let queued ticks nest if the worker did not
        // wait for each tick.
        timer.OnTimer = recorder.Handler([] { QTest::qWait(int(ShortInterval) * 3); });
        timer.SetInterval(ShortInterval);
        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 4, Patience);
        // The handler runs the event loop for three intervals, yet deepest stays 1, so no tick
        // started inside another.
        QCOMPARE(recorder.deepest, 1);
        QVERIFY(!recorder.offMainThread);
        QCOMPARE(recorder.lastSender, &timer);
    }

    void disablingStopsTicks()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler();
        timer.SetInterval(ShortInterval);
        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 1, Patience);

        timer.SetEnabled(false);
        const int ticksWhenDisabled = recorder.ticks;
        LetIntervalsPass();
        // No tick arrives after disabling, not even one that was already queued.
        QCOMPARE(recorder.ticks, ticksWhenDisabled);

        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks > ticksWhenDisabled, Patience);
    }

    void tickOnItsWayWhenDisabledDoesNothing()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler();
        timer.SetInterval(ShortInterval);
        timer.SetEnabled(true);
        // The worker queues a tick while the main thread sleeps; disabling before the loop runs
        // makes that tick do nothing.
        BlockMainThread();
        timer.SetEnabled(false);
        LetIntervalsPass();
        QCOMPARE(recorder.ticks, 0);
    }

    void intervalZeroStartsNoTicks()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler();
        // Interval 0 leaves the timer enabled but starts no ticks.
        timer.SetInterval(0);
        timer.SetEnabled(true);
        QVERIFY(timer.GetEnabled());
        LetIntervalsPass();
        QCOMPARE(recorder.ticks, 0);

        // A nonzero interval starts ticking again without a new SetEnabled call.
        timer.SetInterval(ShortInterval);
        QVERIFY(timer.GetEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 1, Patience);

        timer.SetInterval(0);
        QVERIFY(timer.GetEnabled());
        const int ticksAtZero = recorder.ticks;
        // A tick already on its way finds the timer enabled and runs; then ticking stops.
        LetIntervalsPass();
        const int settled = recorder.ticks;
        QVERIFY(settled <= ticksAtZero + 1);
        LetIntervalsPass();
        QCOMPARE(recorder.ticks, settled);
    }

    // A worker thread that cannot start leaves the timer disabled, and the next
    // enabling starts it.
    void workerThatCannotStartIsTriedAgain()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler();
        timer.SetInterval(ShortInterval);
        {
            // The limit holds only while SetEnabled tries to start the worker and is restored at
            // the end of the block.
            const NoRoomForAThread limit;
            timer.SetEnabled(true);
        }
        QVERIFY2(!timer.GetEnabled(), "a stack of an ended thread was reused: run with "
                                      "GLIBC_TUNABLES=glibc.pthread.stack_cache_size=0");
        LetIntervalsPass();
        QCOMPARE(recorder.ticks, 0);

        // With the limit restored, this enabling starts the worker.
        timer.SetEnabled(true);
        QVERIFY(timer.GetEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 1, Patience);
    }

    void intervalChangeKeepsTicking()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler();
        timer.SetInterval(LongInterval);
        timer.SetEnabled(true);
        LetIntervalsPass(); // the worker is now in the long wait, which the change cuts short
        timer.SetInterval(ShortInterval);
        QVERIFY(timer.GetEnabled());
        // Two ticks within Patience are only possible if setting the interval cut the one-hour
        // wait short.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 2, Patience);
    }

    void handlerRaisingKeepsTicking_data()
    {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::newRow("own exception")
            << std::function<void()>([] { throw Exception(QStringLiteral("tick failed")); });
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::runtime_error("tick failed"); });
        // A thrown int checks that even a value that is not an exception class is caught.
        QTest::newRow("anything") << std::function<void()>([] { throw 42; });
    }

    void handlerRaisingKeepsTicking()
    {
        QFETCH(std::function<void()>, raise);
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler(raise);
        timer.SetInterval(ShortInterval);
        timer.SetEnabled(true);
        // Every tick raises, yet ticks continue and the timer stays enabled.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 3, Patience);
        QVERIFY(timer.GetEnabled());
    }

    void doTimerCallsHandlerOnlyWhenEnabled()
    {
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.SetInterval(LongInterval);
        // DoTimer runs the tick in the calling thread; with no handler it does nothing, whether
        // disabled or enabled.
        timer.DoTimer(); // no handler, disabled
        timer.SetEnabled(true);
        timer.DoTimer(); // no handler, enabled
        timer.OnTimer = recorder.Handler();
        timer.SetEnabled(false);
        timer.DoTimer();
        QCOMPARE(recorder.ticks, 0);

        timer.SetEnabled(true);
        timer.DoTimer();
        QCOMPARE(recorder.ticks, 1);
        QCOMPARE(recorder.lastSender, &timer);

        timer.OnTimer = [](TTT_ThreadedTimer*) { throw std::runtime_error("tick failed"); };
        // The test passes only if DoTimer does not let the handler's exception out.
        timer.DoTimer();
    }

    void controlFromInsideTick_data()
    {
        QTest::addColumn<bool>("reEnable");
        QTest::addColumn<unsigned>("newInterval");
        QTest::addColumn<bool>("keepsTicking");
        // Each row disables inside the first tick, sets newInterval and then enables or not;
        // interval 0 stays enabled but must not tick.
        QTest::newRow("disable") << false << ShortInterval << false;
        QTest::newRow("disable and enable again") << true << ShortInterval << true;
        QTest::newRow("change interval") << true << ShortInterval * 2 << true;
        QTest::newRow("interval 0") << true << 0u << false;
    }

    void controlFromInsideTick()
    {
        QFETCH(bool, reEnable);
        QFETCH(unsigned, newInterval);
        QFETCH(bool, keepsTicking);
        TickRecorder recorder;
        TTT_ThreadedTimer timer;
        timer.OnTimer = recorder.Handler([&] {
            // Only the first tick changes the timer, so later ticks just count.
            if (recorder.ticks > 1)
                return;
            timer.SetEnabled(false);
            timer.SetInterval(newInterval);
            timer.SetEnabled(reEnable);
        });
        timer.SetInterval(ShortInterval);
        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 1, Patience);

        QCOMPARE(timer.GetEnabled(), reEnable);
        QCOMPARE(timer.GetInterval(), newInterval);
        if (keepsTicking) {
            QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 3, Patience);
        } else {
            LetIntervalsPass();
            // Exactly one tick: the one that disabled the timer or set its interval to 0.
            QCOMPARE(recorder.ticks, 1);
        }
    }

    void destroyWhileWaitingEndsAtOnce()
    {
        TickRecorder recorder;
        auto timer = std::make_unique<TTT_ThreadedTimer>();
        timer->OnTimer = recorder.Handler();
        timer->SetInterval(ShortInterval);
        timer->SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ticks >= 1, Patience);
        // The worker is now in a wait that the destructor must cut short.
        timer->SetInterval(LongInterval);
        // Lets the worker finish its current short wait and enter the one-hour wait.
        LetIntervalsPass();
        {
            const HangGuard guard(EndsWithin, "destroying a timer in its wait");
            timer.reset();
        }
        QVERIFY(recorder.ticks >= 1);
    }

    void destroyWhileTickQueued()
    {
        TickRecorder recorder;
        auto timer = std::make_unique<TTT_ThreadedTimer>();
        timer->OnTimer = recorder.Handler();
        timer->SetInterval(ShortInterval);
        timer->SetEnabled(true);
        // The worker hands a tick over and waits for it while the main thread is in the
        // destructor.
        BlockMainThread();
        // The tick that was queued during the sleep must not run after the timer is gone.
        timer.reset();
        LetIntervalsPass();
        QCOMPARE(recorder.ticks, 0);
    }

    void destroyInsideOwnTick()
    {
        TickRecorder recorder;
        auto timer = std::make_unique<TTT_ThreadedTimer>();
        // The handler resets the unique_ptr that owns the timer, destroying the timer inside its
        // own tick.
        timer->OnTimer = recorder.Handler([&] { timer.reset(); });
        timer->SetInterval(ShortInterval);
        timer->SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(!timer, Patience);
        LetIntervalsPass();
        // The timer's only tick was the one that destroyed it.
        QCOMPARE(recorder.ticks, 1);
    }

    void otherTimersTickOnAfterOneIsDestroyed()
    {
        TickRecorder survivorTicks;
        TickRecorder doomedTicks;
        TTT_ThreadedTimer survivor;
        survivor.OnTimer = survivorTicks.Handler();
        survivor.SetInterval(ShortInterval);
        auto doomed = std::make_unique<TTT_ThreadedTimer>();
        doomed->OnTimer = doomedTicks.Handler();
        doomed->SetInterval(ShortInterval);
        survivor.SetEnabled(true);
        doomed->SetEnabled(true);
        // Both timers queue ticks during the sleep, so the doomed one is destroyed with a tick
        // pending.
        BlockMainThread();
        doomed.reset();
        const int survivorBefore = survivorTicks.ticks;
        QTRY_VERIFY_WITH_TIMEOUT(survivorTicks.ticks > survivorBefore + 2, Patience);
        // The survivor ticks on, and none of the doomed timer's queued ticks ran.
        QCOMPARE(doomedTicks.ticks, 0);
    }
};

QTEST_GUILESS_MAIN(tst_TTT_ThreadedTimer)
#include "tst_TTT_ThreadedTimer.moc"
