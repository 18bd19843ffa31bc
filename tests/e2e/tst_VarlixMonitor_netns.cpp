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
#include <QTest>

#include <optional>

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

QTEST_GUILESS_MAIN(tst_VarlixMonitor_netns)
#include "tst_VarlixMonitor_netns.moc"
