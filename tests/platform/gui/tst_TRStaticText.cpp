#include "platform/gui/TRStaticText.h"

#include <QApplication>
#include <QTest>

namespace {
// Counts the palette changes that reach a widget.
class PaletteChanges : public QObject
{
public:
    explicit PaletteChanges(QWidget* Widget) { Widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};
} // namespace

class tst_TRStaticText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsItsOwnColour();
};

// The views set their colour with every text they show: the same colour again
// changes nothing, and the colour is the control's own even where it equals
// the parent's.
void tst_TRStaticText::keepsItsOwnColour()
{
    QWidget parent;
    TRStaticText text(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    text.SetColor(Colors::clRed);
    QCOMPARE(text.palette().color(QPalette::Window), QColor(Qt::red));

    PaletteChanges changes(&text);
    text.SetColor(Colors::clRed);
    QCOMPARE(changes.count, 0);
    QCOMPARE(text.GetColor(), Colors::clRed);

    text.SetColor(Colors::clBlue);
    QCOMPARE(changes.count, 1);
    QCOMPARE(text.palette().color(QPalette::Window), QColor(Qt::blue));
    QCOMPARE(text.GetColor(), Colors::clBlue);

    // A new control's colour is its own from the start, also where the
    // parent's is the same.
    TRStaticText plain(&parent);
    const QColor own = plain.palette().color(QPalette::Window);
    parent.setPalette(QPalette(Qt::green));
    QCOMPARE(plain.palette().color(QPalette::Window), own);
}

QTEST_MAIN(tst_TRStaticText)
#include "tst_TRStaticText.moc"
