/*
 * Tests TRSplashScreen on three fake screens, which main installs before the QApplication is made.
 * init and cleanup give each test fresh temporary settings, where placement writes the
 * MonitorNumber the splash reads. FixedClock replaces real time, so the minimum-shown wait is
 * driven by advancing the clock, sometimes from events queued for the wait to process.
 */
#include "shell/TRSplashScreen.h"

#include "foundation/FixedClock.h"
#include "platform/SettingsStore.h"
#include "support/FakeScreens.h"
#include "support/TemporarySettings.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <optional>

namespace {
// The last screen is smaller than the 697 x 361 splash picture.
const QList<QRect> Screens{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}, {2304, 100, 640, 300}};
// The starting time for every FixedClock in these tests.
const QDateTime Noon(QDate(2024, 5, 1), QTime(12, 0));
// Clock values are in microseconds.
constexpr TMicroTime Second = 1'000'000;
} // namespace

class tst_TRSplashScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void versionText();
    void waitReturnsAtOnceWhenTimeHasPassed();
    void waitCountsFromShowVersionAndProcessesEvents();

private:
    // Kept in an optional so that each test builds and destroys its own settings.
    std::optional<TemporarySettings> settings;
};

void tst_TRSplashScreen::init()
{
    settings.emplace();
    QVERIFY(settings->IsValid());
}

void tst_TRSplashScreen::cleanup()
{
    settings.reset();
}

void tst_TRSplashScreen::placement_data()
{
    QTest::addColumn<std::optional<int>>("monitorNumber");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("position");
    // Halves drop their fraction towards zero: (640 - 697) / 2 = -28, (300 - 361) / 2 = -30.
    const QPoint onLast(2304 - 28, 100 - 30);
    QTest::newRow("absent") << std::optional<int>() << 2 << onLast;
    QTest::newRow("999") << std::optional<int>(999) << 2 << onLast;
    // Centred on screen 0: (1024 - 697) / 2 = 163 and (768 - 361) / 2 = 203.
    QTest::newRow("0") << std::optional<int>(0) << 0 << QPoint(163, 203);
    // Centred on screen 1: (1280 - 697) / 2 = 291 and (1024 - 361) / 2 = 331. Rows that are
    // absent, 999 or 3 all expect the last screen.
    QTest::newRow("1") << std::optional<int>(1) << 1 << QPoint(1024 + 291, 331);
    QTest::newRow("outside the list") << std::optional<int>(3) << 2 << onLast;
}

void tst_TRSplashScreen::placement()
{
    QFETCH(std::optional<int>, monitorNumber);
    QFETCH(int, screen);
    // Writes the value at the top level of the temporary settings. Rows without a number leave it
    // unset.
    if (monitorNumber)
        SettingsStore(QString()).WriteInteger(QStringLiteral("MonitorNumber"), *monitorNumber);

    TRSplashScreen splash;
    QCOMPARE(splash.size(), QSize(697, 361));
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Image1"))->geometry(),
             QRect(0, 0, 697, 361));
    // Checked both before and after showing, so the position is set when the splash is built.
    QTEST(splash.pos(), "position");
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.screen(), QGuiApplication::screens().at(screen));
    QTEST(splash.geometry().topLeft(), "position");
}

void tst_TRSplashScreen::versionText()
{
    TRSplashScreen splash;
    const auto* label = splash.findChild<QLabel*>(QStringLiteral("lVersion"));
    QVERIFY(label);
    QVERIFY(label->text().isEmpty());
    // Empty until ShowVersion is called.
    QVERIFY(splash.VersionText().isEmpty());

    splash.ShowVersion();
    static const QRegularExpression form(
        QStringLiteral("^Build version:\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    QVERIFY2(form.match(splash.VersionText()).hasMatch(), qPrintable(splash.VersionText()));
    QCOMPARE(label->text(), splash.VersionText());
    QCOMPARE(label->pos(), QPoint(449, 278));
    // The text shows dark on the picture's light field, above the picture.
    const QImage shown = splash.grab(label->geometry()).toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 64;
    // More than 20 clearly dark pixels show the text is drawn dark.
    QVERIFY(dark > 20);
    // One pixel 8 to the right of the label's top-right corner must be light: the picture's field
    // beside the text.
    QVERIFY(qGray(splash.grab(QRect(label->geometry().topRight() + QPoint(8, 0), QSize(1, 1)))
                      .toImage()
                      .pixel(0, 0)) > 200);

    splash.SetVersionText(QStringLiteral("Build version:9.8.7.6"));
    QCOMPARE(label->text(), QStringLiteral("Build version:9.8.7.6"));
}

void tst_TRSplashScreen::waitReturnsAtOnceWhenTimeHasPassed()
{
    FixedClock clock(Noon);
    TRSplashScreen splash;
    splash.ShowVersion();
    clock.Advance(4 * Second);
    bool processed = false;
    QMetaObject::invokeMethod(
        &splash, [&processed] { processed = true; }, Qt::QueuedConnection);

    // ShownSince is already 4 s in the past, so the wait returns at once without processing
    // events. The queued call runs only inside QTRY_VERIFY.
    splash.WaitMinimumShown(4 * Second);
    QVERIFY(!processed);
    QTRY_VERIFY(processed);
}

// The time counts from ShowVersion, not from creation, and the wait ends only
// once the clock reaches it: events posted meanwhile run inside the wait.
void tst_TRSplashScreen::waitCountsFromShowVersionAndProcessesEvents()
{
    FixedClock clock(Noon);
    TRSplashScreen splash;
    clock.Advance(10 * Second);
    splash.ShowVersion();
    // ShowVersion records the clock's time, taken after the 10 s advance rather than at creation.
    QCOMPARE(splash.ShownSince(), clock.Microseconds());

    bool lastMicrosecondRan = false;
    QMetaObject::invokeMethod(
        &splash,
        [&] {
            clock.Advance(4 * Second - 1);
            QMetaObject::invokeMethod(
                &splash,
                [&] {
                    clock.Advance(1);
                    lastMicrosecondRan = true;
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);

    // The first queued call leaves the clock 1 µs short and posts a second, so the wait keeps
    // processing events until that second call reaches the 4 s exactly.
    splash.WaitMinimumShown(4 * Second);
    QVERIFY(lastMicrosecondRan);
    // The wait ends exactly at the 4 s mark, with no further advance.
    QCOMPARE(clock.Microseconds(), splash.ShownSince() + 4 * Second);
}

int main(int argc, char** argv)
{
    // Installed before the QApplication exists, so the application sees these three screens.
    UseFakeScreens(Screens);
    QApplication app(argc, argv);
    tst_TRSplashScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TRSplashScreen.moc"
