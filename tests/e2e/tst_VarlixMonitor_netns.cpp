// The real program, built with its test hook (varlix-monitor-e2e), under
// xvfb-run in a network namespace of its own, fed by a local server on the
// feed port. The hook writes what the window shows to a file; xwininfo checks
// the window from the X server's side.

#include "support/LiveFeed.h"
#include "support/RunningProgram.h"

#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
constexpr quint16 FeedPort = 50000;
constexpr int StartMs = 60000;
constexpr int ExitMs = 30000;

// Every class name that a layout file can name.
const QStringList ViewClassNames{
    QStringLiteral("ViewFlagState"),     QStringLiteral("ViewPQInfo"),
    QStringLiteral("ViewRaceInfo"),      QStringLiteral("ViewRunDescription"),
    QStringLiteral("ViewLabel"),         QStringLiteral("ViewBestLapTime"),
    QStringLiteral("ViewLapsToGo"),      QStringLiteral("ViewCurrentRaceTime"),
    QStringLiteral("ViewCurrentTime"),   QStringLiteral("ViewXMLDescription"),
    QStringLiteral("ViewBestLap"),       QStringLiteral("ViewBestSpeed"),
    QStringLiteral("ViewTrackLength"),   QStringLiteral("ViewTrackName"),
    QStringLiteral("ViewAtTheLineInfo"), QStringLiteral("ViewFlagPicture"),
    QStringLiteral("ViewRaceTimeToGo"),  QStringLiteral("ViewPicture"),
    QStringLiteral("ViewBestName"),
};
} // namespace

class tst_VarlixMonitor_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsFedByTheFeed();
    void startIsNotHeldByItsMessageBox_data();
    void startIsNotHeldByItsMessageBox();
};

void tst_VarlixMonitor_netns::runsFedByTheFeed()
{
    QFile session(qEnvironmentVariable("VARLIX_TEST_DATA") +
                  QStringLiteral("/sessions/short-heat.feed"));
    QVERIFY(session.open(QIODevice::ReadOnly));
    const QByteArray lines = session.readAll();
    QTcpServer server;
    QVERIFY2(server.listen(QHostAddress::LocalHost, FeedPort), qPrintable(server.errorString()));

    // Qt's own options on the command line change nothing.
    RunningProgram monitor(RunningProgram::Display(), QSize(1280, 800), QJsonObject(),
                           {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                            QStringLiteral("-geometry"), QStringLiteral("300x200+10+10"),
                            QStringLiteral("-reverse")});
    QVERIFY(monitor.Started());

    // The program connects to the feed on its own, after its discovery grace.
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), StartMs);
    QTcpSocket* peer = server.nextPendingConnection();
    peer->write(lines);
    LiveFeed feed(peer);

    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"runName").toString(),
                              QStringLiteral("Heat 2 [R]"), StartMs);
    // The program registered every view class, whatever the linker kept.
    const QJsonArray registered = monitor.State().value(u"viewClasses").toArray();
    for (const QString& name : ViewClassNames)
        QVERIFY2(registered.contains(name), qPrintable(name));
    // The run description asked for the race layout that ships with the
    // program, and its views show the feed.
    QTRY_VERIFY_WITH_TIMEOUT(
        monitor.State().value(u"layoutFile").toString().endsWith(QStringLiteral("/R-Race.xml")),
        StartMs);
    QTRY_COMPARE_WITH_TIMEOUT(ViewText(monitor.State(), QStringLiteral("ViewRunDescription")),
                              std::optional(QStringLiteral("Heat 2 [R]")), StartMs);
    QTRY_COMPARE_WITH_TIMEOUT(ViewText(monitor.State(), QStringLiteral("ViewLapsToGo")),
                              std::optional(QStringLiteral("11")), StartMs);
    QCOMPARE(ViewText(monitor.State(), QStringLiteral("ViewFlagPicture")),
             std::optional(QStringLiteral("green flag")));
    QTRY_VERIFY_WITH_TIMEOUT(monitor.State().value(u"connectedIconShown").toBool(), StartMs);
    QJsonObject state = monitor.State();
    QVERIFY(state.value(u"connected").toBool());
    QVERIFY(state.value(u"visible").toBool());
    QVERIFY(!state.value(u"rightToLeft").toBool(true));
    const QRect screen(0, 0, 1280, 800);
    QCOMPARE(RectOf(state.value(u"screenGeometry")), screen);
    QCOMPARE(RectOf(state.value(u"windowGeometry")), screen);
    QCOMPARE(monitor.WindowAsTheServerSeesIt(), screen);

    // Nobody moves the mouse: the pointer hides.
    QTRY_VERIFY_WITH_TIMEOUT(monitor.State().value(u"blankCursor").toBool(), StartMs);
    state = monitor.State();
    QVERIFY(state.value(u"pointerHidden").toBool());
    QVERIFY(state.value(u"cursorHidden").toBool());

    QVERIFY(monitor.Quit(ExitMs));
    const QString errors = monitor.Errors();
    QCOMPARE(monitor.ExitStatus(), QProcess::NormalExit);
    QVERIFY2(monitor.ExitCode() == 0, qPrintable(errors));
    QVERIFY2(!errors.contains(u"EventDistributor not empty: "), qPrintable(errors));
    // The exit command closed the feed connection.
    QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QAbstractSocket::UnconnectedState, ExitMs);
}

void tst_VarlixMonitor_netns::startIsNotHeldByItsMessageBox_data()
{
    QTest::addColumn<bool>("brokenLayout");
    QTest::addColumn<QString>("message");
    QTest::newRow("start layout cut short")
        << true << QStringLiteral("Parser error. Line 3, column 0: Premature end of document.");
    QTest::newRow("settings folder cannot be made")
        << false << QStringLiteral("Failed to set data for 'MonitorNumber'");
}

// An error of the start is shown once the window is up: the top bar and the
// feed's run name show while its box is still open, and the feed goes on
// behind it.
void tst_VarlixMonitor_netns::startIsNotHeldByItsMessageBox()
{
    QFETCH(bool, brokenLayout);
    QFETCH(QString, message);
    QTemporaryDir layouts;
    QVERIFY(layouts.isValid());
    const QString layout = layouts.filePath(QStringLiteral("Q-Cut short.xml"));
    QFile file(layout);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<view>\n<Viewer><className>ViewLabel</className>\n");
    file.close();
    QTcpServer server;
    QVERIFY2(server.listen(QHostAddress::LocalHost, FeedPort), qPrintable(server.errorString()));

    const QJsonObject settings =
        brokenLayout ? QJsonObject{{QStringLiteral("lastXmlFilePrefix"), StringSetting(u"Q"_s)},
                                   {QStringLiteral("lastLoadedXmlFile_Q"), StringSetting(layout)}}
                     : QJsonObject();
    RunningProgram monitor(RunningProgram::Display(), QSize(1280, 800), settings, {},
                           brokenLayout ? RunningProgram::TSettingsFolder::Writable
                                        : RunningProgram::TSettingsFolder::Unwritable);
    QVERIFY(monitor.Started());
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), StartMs);
    QTcpSocket* peer = server.nextPendingConnection();
    peer->write("$B,4,\"Endurance Race 3 Hours [R]\"\r\n");
    LiveFeed feed(peer);

    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"runName").toString(),
                              QStringLiteral("Endurance Race 3 Hours [R]"), StartMs);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.State().value(u"connectedIconShown").toBool(), StartMs);
    const QJsonObject state = monitor.State();
    const QJsonObject box = state.value(u"dialog").toObject();
    QCOMPARE(box.value(u"className").toString(), QStringLiteral("QMessageBox"));
    QCOMPARE(box.value(u"text").toString(), message);
    QVERIFY(state.value(u"visible").toBool());
    // The box stands over the window.
    QCOMPARE(monitor.WindowsAsTheServerSeesThem(),
             QList<QRect>({RectOf(box.value(u"geometry")), QRect(0, 0, 1280, 800)}));

    QVERIFY(monitor.PressKeys({QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(monitor.State().value(u"dialog").isNull(), StartMs);
    QVERIFY(monitor.Quit(ExitMs));
    QCOMPARE(monitor.ExitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_VarlixMonitor_netns)
#include "tst_VarlixMonitor_netns.moc"
