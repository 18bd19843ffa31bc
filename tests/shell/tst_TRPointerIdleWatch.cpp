#include "shell/TRPointerIdleWatch.h"

#include "foundation/FixedClock.h"
#include "platform/gui/PointerHiding.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

namespace {
const QDateTime Noon(QDate(2024, 5, 1), QTime(12, 0));
constexpr TMicroTime TickTime = 500'000;

bool BlankCursorShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

// Brings the process-wide display count back to 0.
void ResetDisplayCount()
{
    while (IsPointerHidden())
        ShowCursor(true);
    while (ShowCursor(false) >= 0) {
    }
    ShowCursor(true);
}
} // namespace

class tst_TRPointerIdleWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ResetDisplayCount(); }
    void hidesAfterMoreThanTwoSecondsAtRest();
    void aRestOfExactlyTwoSecondsKeepsThePointer();
    void onePixelShowsItAgain();
    void setCursorHiddenCrossesZeroFromAnyDrift_data();
    void setCursorHiddenCrossesZeroFromAnyDrift();
};

// The first unmoved check starts the count; the pointer hides at the first check
// more than 2 s after that one.
void tst_TRPointerIdleWatch::hidesAfterMoreThanTwoSecondsAtRest()
{
    FixedClock clock(Noon);
    TRPointerIdleWatch watch;
    watch.CheckMouseIdle(300, 200); // moved from where the watch began
    QVERIFY(!watch.CursorHidden());
    for (int tick = 1; tick <= 5; ++tick) { // count starts at tick 1; tick 5 is 2 s later
        clock.Advance(TickTime);
        watch.CheckMouseIdle(300, 200);
        QVERIFY2(!watch.CursorHidden(), qPrintable(QString::number(tick)));
    }
    clock.Advance(TickTime);
    watch.CheckMouseIdle(300, 200);
    QVERIFY(watch.CursorHidden());
    QVERIFY(IsPointerHidden());
    QVERIFY(BlankCursorShown());
}

void tst_TRPointerIdleWatch::aRestOfExactlyTwoSecondsKeepsThePointer()
{
    FixedClock clock(Noon);
    TRPointerIdleWatch watch;
    watch.CheckMouseIdle(10, 10);
    watch.CheckMouseIdle(10, 10);
    clock.Advance(PointerIdle::RestBeforeHiding);
    watch.CheckMouseIdle(10, 10);
    QVERIFY(!watch.CursorHidden());
    clock.Advance(1);
    watch.CheckMouseIdle(10, 10);
    QVERIFY(watch.CursorHidden());
}

void tst_TRPointerIdleWatch::onePixelShowsItAgain()
{
    FixedClock clock(Noon);
    TRPointerIdleWatch watch;
    watch.CheckMouseIdle(10, 10);
    watch.CheckMouseIdle(10, 10);
    clock.Advance(3'000'000);
    watch.CheckMouseIdle(10, 10);
    QVERIFY(IsPointerHidden());
    // Checks while hidden keep pushing the count down; one move still shows it.
    for (int i = 0; i < 3; ++i)
        watch.CheckMouseIdle(10, 10);

    watch.CheckMouseIdle(10, 11);
    QVERIFY(!watch.CursorHidden());
    QVERIFY(!IsPointerHidden());
    QVERIFY(!BlankCursorShown());

    // The rest is counted afresh after the move.
    clock.Advance(1'000'000);
    watch.CheckMouseIdle(10, 11);
    clock.Advance(2'000'000);
    watch.CheckMouseIdle(10, 11);
    QVERIFY(!watch.CursorHidden());
}

void tst_TRPointerIdleWatch::setCursorHiddenCrossesZeroFromAnyDrift_data()
{
    QTest::addColumn<int>("drift");
    QTest::addColumn<bool>("hide");
    QTest::newRow("hide from 0") << 0 << true;
    QTest::newRow("hide from +3") << 3 << true;
    QTest::newRow("hide when hidden") << -2 << true;
    QTest::newRow("show from -4") << -4 << false;
    QTest::newRow("show from -1") << -1 << false;
    QTest::newRow("show when shown") << 2 << false;
}

void tst_TRPointerIdleWatch::setCursorHiddenCrossesZeroFromAnyDrift()
{
    QFETCH(int, drift);
    QFETCH(bool, hide);
    for (int i = 0; i < std::abs(drift); ++i)
        ShowCursor(drift > 0);
    const int before = drift;

    TRPointerIdleWatch watch;
    watch.SetCursorHidden(hide);

    QCOMPARE(watch.CursorHidden(), hide);
    QCOMPARE(IsPointerHidden(), hide);
    QCOMPARE(BlankCursorShown(), hide);
    // At least one step is always taken, and no more than needed to cross zero.
    const int after = ShowCursor(true) - 1;
    QCOMPARE(after, hide ? std::min(before - 1, -1) : std::max(before + 1, 0));
}

QTEST_MAIN(tst_TRPointerIdleWatch)
#include "tst_TRPointerIdleWatch.moc"
