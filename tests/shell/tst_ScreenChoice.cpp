/*
 * Tests screen selection. ScreenIndexFor maps a stored monitor number onto the screen list.
 * ChosenScreen and ChosenScreenGeometry read that number from the settings to pick a QScreen. main
 * installs three fake screens before the application is built, so every index in the tables refers
 * to a fixed layout whatever the machine has.
 */
#include "shell/ScreenChoice.h"

#include "platform/SettingsStore.h"
#include "support/FakeScreens.h"
#include "support/TemporarySettings.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <climits>
#include <optional>

namespace {
// The third screen lies left of the first at negative x; geometry checks compare against these
// rects.
const QList<QRect> Screens{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}, {-800, 200, 800, 600}};
const QString MonitorNumber = QStringLiteral("MonitorNumber");
} // namespace

class tst_ScreenChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screenIndex_data();
    void screenIndex();
    void chosenScreen_data();
    void chosenScreen();
};

// Confirms the fake screens arrived in this order, since the expected indexes below depend on it.
void tst_ScreenChoice::initTestCase()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), Screens.size());
    for (int i = 0; i < Screens.size(); ++i)
        QCOMPARE(screens.at(i)->geometry(), Screens.at(i));
}

void tst_ScreenChoice::screenIndex_data()
{
    QTest::addColumn<int>("monitorNumber");
    QTest::addColumn<int>("screenCount");
    QTest::addColumn<int>("index");
    // Numbers inside the list map to themselves. Anything else maps to the last screen: 999,
    // negatives, one past the end and both integer limits. With no screens the result is -1.
    QTest::newRow("first") << 0 << 3 << 0;
    QTest::newRow("middle") << 1 << 3 << 1;
    QTest::newRow("last by number") << 2 << 3 << 2;
    QTest::newRow("999 is the last") << 999 << 3 << 2;
    QTest::newRow("999 with one screen") << 999 << 1 << 0;
    QTest::newRow("one past the list") << 3 << 3 << 2;
    QTest::newRow("negative") << -1 << 3 << 2;
    QTest::newRow("smallest integer") << INT_MIN << 2 << 1;
    QTest::newRow("largest integer") << INT_MAX << 2 << 1;
    QTest::newRow("no screens") << 0 << 0 << -1;
    QTest::newRow("999 without screens") << 999 << 0 << -1;
}

void tst_ScreenChoice::screenIndex()
{
    QFETCH(int, monitorNumber);
    QFETCH(int, screenCount);
    QTEST(ScreenIndexFor(monitorNumber, screenCount), "index");
}

void tst_ScreenChoice::chosenScreen_data()
{
    QTest::addColumn<std::optional<int>>("stored");
    QTest::addColumn<int>("screen");
    // An absent setting behaves like 999 and picks the last screen, index 2.
    QTest::newRow("absent") << std::optional<int>() << 2;
    QTest::newRow("0") << std::optional<int>(0) << 0;
    QTest::newRow("1") << std::optional<int>(1) << 1;
    QTest::newRow("999") << std::optional<int>(999) << 2;
    QTest::newRow("outside the list") << std::optional<int>(7) << 2;
}

void tst_ScreenChoice::chosenScreen()
{
    QFETCH(std::optional<int>, stored);
    QFETCH(int, screen);
    // Each row gets fresh temporary settings so one row's stored number does not leak into the
    // next.
    TemporarySettings settings;
    QVERIFY(settings.IsValid());
    if (stored)
        SettingsStore(QString()).WriteInteger(MonitorNumber, *stored);

    QCOMPARE(ChosenScreen(), QGuiApplication::screens().at(screen));
    QCOMPARE(ChosenScreenGeometry(), Screens.at(screen));
    // The setting is read, never changed, and a missing one is written as 999.
    QCOMPARE(SettingsStore(QString()).ReadInteger(MonitorNumber), stored.value_or(999));
}

int main(int argc, char** argv)
{
    // Called before the QApplication is created so the application starts with these three
    // screens.
    UseFakeScreens(Screens);
    QApplication app(argc, argv);
    tst_ScreenChoice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScreenChoice.moc"
