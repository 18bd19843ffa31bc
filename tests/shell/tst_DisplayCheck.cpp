#include "shell/DisplayCheck.h"

#include <QTest>

class tst_DisplayCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hasDisplay_data();
    void hasDisplay();
};

void tst_DisplayCheck::hasDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("result");
    const QString none;
    const QString x = QStringLiteral(":0");
    const QString w = QStringLiteral("wayland-0");
    QTest::newRow("nothing") << none << none << none << false;
    QTest::newRow("X display") << none << x << none << true;
    QTest::newRow("Wayland display") << none << none << w << true;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << none << none << true;
    QTest::newRow("offscreen with options")
        << QStringLiteral("offscreen:configfile=/tmp/s.json") << none << none << true;
    QTest::newRow("xcb without X") << QStringLiteral("xcb") << none << w << false;
    QTest::newRow("xcb with X") << QStringLiteral("xcb") << x << none << true;
    QTest::newRow("wayland without Wayland") << QStringLiteral("wayland") << x << none << false;
    QTest::newRow("wayland-egl") << QStringLiteral("wayland-egl") << none << w << true;
}

void tst_DisplayCheck::hasDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QTEST(HasDisplay(platform, display, wayland), "result");
}

QTEST_GUILESS_MAIN(tst_DisplayCheck)
#include "tst_DisplayCheck.moc"
