/*
 * Table tests for the display helpers. They take a requested Qt platform name plus the X display
 * and Wayland display values. HasDisplay reports whether a GUI can start: offscreen passes with or
 * without options; otherwise the requested platform needs its own display, or either one will do
 * when no platform is requested. PlacingPlatform names the platform for placing windows: it stays
 * empty in a plain X or Wayland-only session, becomes xcb when both displays exist and keeps any
 * explicit request.
 */
#include "shell/DisplayCheck.h"

#include <QTest>

class tst_DisplayCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hasDisplay_data();
    void hasDisplay();
    void placingPlatform_data();
    void placingPlatform();
};

void tst_DisplayCheck::hasDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("result");
    // A default QString stands for an unset variable in every row.
    const QString none;
    const QString x = QStringLiteral(":0");
    const QString w = QStringLiteral("wayland-0");
    QTest::newRow("nothing") << none << none << none << false;
    QTest::newRow("X display") << none << x << none << true;
    QTest::newRow("Wayland display") << none << none << w << true;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << none << none << true;
    // Text after the colon holds options and does not stop the offscreen match.
    QTest::newRow("offscreen with options")
        << QStringLiteral("offscreen:configfile=/tmp/s.json") << none << none << true;
    // xcb needs the X display; a Wayland display alone does not count.
    QTest::newRow("xcb without X") << QStringLiteral("xcb") << none << w << false;
    QTest::newRow("xcb with X") << QStringLiteral("xcb") << x << none << true;
    QTest::newRow("wayland without Wayland") << QStringLiteral("wayland") << x << none << false;
    // A platform name starting with wayland, such as wayland-egl, needs the Wayland display.
    QTest::newRow("wayland-egl") << QStringLiteral("wayland-egl") << none << w << true;
}

void tst_DisplayCheck::hasDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QTEST(HasDisplay(platform, display, wayland), "result");
}

void tst_DisplayCheck::placingPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("result");
    const QString none;
    const QString x = QStringLiteral(":0");
    const QString w = QStringLiteral("wayland-0");
    const QString xcb = QStringLiteral("xcb");
    QTest::newRow("X session") << none << x << none << none;
    // With both displays present, xcb is chosen over native Wayland.
    QTest::newRow("Wayland session with XWayland") << none << x << w << xcb;
    QTest::newRow("Wayland session without X") << none << none << w << none;
    QTest::newRow("asked for Wayland")
        << QStringLiteral("wayland") << x << w << QStringLiteral("wayland");
    QTest::newRow("asked for offscreen")
        << QStringLiteral("offscreen") << x << w << QStringLiteral("offscreen");
}

void tst_DisplayCheck::placingPlatform()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QTEST(PlacingPlatform(platform, display, wayland), "result");
}

QTEST_GUILESS_MAIN(tst_DisplayCheck)
#include "tst_DisplayCheck.moc"
