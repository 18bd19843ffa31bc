/*
 * Checks the ShowCursor counter. Each call moves a count by one and returns the new count. The
 * pointer is blanked through Qt's override cursor only while the count is below zero, and an
 * override cursor set by other code is restored afterwards.
 */
#include "platform/gui/PointerHiding.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

namespace {
Qt::CursorShape OverrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}
} // namespace

class tst_PointerHiding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countWalksAcrossZero();
    void keepsForeignOverrideCursor();
};

// The pointer hides only when the count goes below zero, and one blank cursor
// stands for any depth below it.
void tst_PointerHiding::countWalksAcrossZero()
{
    struct Step
    {
        bool show;
        int count;
        bool hidden;
    };
    // Trace: two hides take the count to -2 under a single blank override. Two shows bring it back
    // to 0, and the override is gone entirely, not left stacked. A further show to 1 hides
    // nothing, and the next hide only returns to 0.
    const Step steps[] = {{false, -1, true}, {false, -2, true}, {true, -1, true},
                          {true, 0, false},  {true, 1, false},  {false, 0, false},
                          {false, -1, true}, {true, 0, false}};
    for (const Step& step : steps) {
        QCOMPARE(ShowCursor(step.show), step.count);
        QCOMPARE(IsPointerHidden(), step.hidden);
        QCOMPARE(OverrideShape(), step.hidden ? Qt::BlankCursor : Qt::ArrowCursor);
        if (!step.hidden)
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
}

void tst_PointerHiding::keepsForeignOverrideCursor()
{
    // A wait cursor set elsewhere must survive. Hiding pushes the blank cursor over it, showing
    // pops back to the wait cursor, and the caller's own restore then empties the stack.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCOMPARE(ShowCursor(false), -1);
    QCOMPARE(OverrideShape(), Qt::BlankCursor);
    QCOMPARE(ShowCursor(true), 0);
    QCOMPARE(OverrideShape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(tst_PointerHiding)
#include "tst_PointerHiding.moc"
