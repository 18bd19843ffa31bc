// The real program, built with its test hook (varlix-monitor-e2e), under
// xvfb-run in a network namespace of its own, fed by a local server on the
// feed port. The hook writes what the window shows to a file; xwininfo checks
// the window from the X server's side.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {
constexpr quint16 FeedPort = 50000;
constexpr int StartMs = 60000;
constexpr int ExitMs = 30000;

QString ProgramPath()
{
    const QString given = qEnvironmentVariable("VARLIX_E2E_PROGRAM");
    return given.isEmpty() ? QStringLiteral(VARLIX_E2E_PROGRAM) : given;
}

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

// The text that the first view of that class shows; nothing without one.
std::optional<QString> ViewText(const QJsonObject& State, const QString& ClassName)
{
    for (const QJsonValue& view : State.value(u"views").toArray()) {
        if (view[u"className"].toString() == ClassName)
            return view[u"text"].toString();
    }
    return std::nullopt;
}

QRect RectOf(const QJsonValue& Value)
{
    const QJsonArray r = Value.toArray();
    return QRect(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
}

// A line of the running race each second, so that the feed stays live.
class LiveFeed : public QObject
{
public:
    explicit LiveFeed(QTcpSocket* Peer)
        : peer(Peer)
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            ++second;
            peer->write(QStringLiteral("$F,11,\"00:%1:00\",\"12:%2:%3\",\"00:02:00\",\"Green\"\r\n")
                            .arg(13 - second / 60, 2, 10, QLatin1Char('0'))
                            .arg(2 + second / 60, 2, 10, QLatin1Char('0'))
                            .arg(second % 60, 2, 10, QLatin1Char('0'))
                            .toLatin1());
        });
        timer->start(1000);
    }

private:
    QTcpSocket* peer;
    int second = 0;
};
} // namespace

class tst_VarlixMonitor_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsFedByTheFeed();

private:
    QJsonObject State() const;
    QRect WindowAsTheServerSeesIt() const;

    QTemporaryDir folder;
};

QJsonObject tst_VarlixMonitor_netns::State() const
{
    QFile file(folder.filePath(QStringLiteral("state.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QRect tst_VarlixMonitor_netns::WindowAsTheServerSeesIt() const
{
    QFile file(folder.filePath(QStringLiteral("display")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList display = QString::fromUtf8(file.readAll()).split(u'\n');
    if (display.size() < 2)
        return {};
    QProcess xwininfo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XAUTHORITY"), display.at(1));
    xwininfo.setProcessEnvironment(environment);
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display.at(0),
                                                QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    // The program's window carries its class; Qt's own helper windows share the
    // title but not the class. The second position is the absolute one.
    static const QRegularExpression window(
        QStringLiteral("\"Varlix Monitor\": "
                       "\\(\"varlix-monitor[-a-z0-9]*\".*\\s(\\d+)x(\\d+)[+-]\\d+[+-]\\d+\\s+([+-]"
                       "\\d+)([+-]\\d+)"));
    const QRegularExpressionMatch match =
        window.match(QString::fromUtf8(xwininfo.readAllStandardOutput()));
    if (!match.hasMatch())
        return {};
    return QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                 match.captured(2).toInt());
}

void tst_VarlixMonitor_netns::runsFedByTheFeed()
{
    const QString program = ProgramPath();
    if (!QFile::exists(program))
        QFAIL(qPrintable(u"No program at " % program %
                         u"; build the target varlix-monitor-e2e first"));
    QVERIFY(folder.isValid());
    QFile session(qEnvironmentVariable("VARLIX_TEST_DATA") +
                  QStringLiteral("/sessions/short-heat.feed"));
    QVERIFY(session.open(QIODevice::ReadOnly));
    const QByteArray lines = session.readAll();

    QTcpServer server;
    QVERIFY2(server.listen(QHostAddress::LocalHost, FeedPort), qPrintable(server.errorString()));

    QProcess monitor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("VARLIX_TEST_HOOK_DIR"), folder.path());
    monitor.setProcessEnvironment(environment);
    monitor.setWorkingDirectory(folder.path());
    monitor.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"),
                   QStringLiteral("-screen 0 1280x800x24"), QStringLiteral("sh"),
                   QStringLiteral("-c"),
                   QStringLiteral("printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > display; "
                                  "exec \"$0\""),
                   program});
    QVERIFY(monitor.waitForStarted());
    const auto stopMonitor = qScopeGuard([&monitor] {
        if (monitor.state() != QProcess::NotRunning) {
            monitor.kill();
            monitor.waitForFinished();
        }
    });

    // The program connects to the feed on its own, after its discovery grace.
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), StartMs);
    QTcpSocket* peer = server.nextPendingConnection();
    peer->write(lines);
    LiveFeed feed(peer);

    QTRY_COMPARE_WITH_TIMEOUT(State().value(u"runName").toString(), QStringLiteral("Heat 2 [R]"),
                              StartMs);
    // The program registered every view class, whatever the linker kept.
    const QJsonArray registered = State().value(u"viewClasses").toArray();
    for (const QString& name : ViewClassNames)
        QVERIFY2(registered.contains(name), qPrintable(name));
    // The run description asked for the race layout that ships with the
    // program, and its views show the feed.
    QTRY_VERIFY_WITH_TIMEOUT(
        State().value(u"layoutFile").toString().endsWith(QStringLiteral("/R-Race.xml")), StartMs);
    QTRY_COMPARE_WITH_TIMEOUT(ViewText(State(), QStringLiteral("ViewRunDescription")),
                              std::optional(QStringLiteral("Heat 2 [R]")), StartMs);
    QTRY_COMPARE_WITH_TIMEOUT(ViewText(State(), QStringLiteral("ViewLapsToGo")),
                              std::optional(QStringLiteral("11")), StartMs);
    QCOMPARE(ViewText(State(), QStringLiteral("ViewFlagPicture")),
             std::optional(QStringLiteral("green flag")));
    QTRY_VERIFY_WITH_TIMEOUT(State().value(u"connectedIconShown").toBool(), StartMs);
    QJsonObject state = State();
    QVERIFY(state.value(u"connected").toBool());
    QVERIFY(state.value(u"visible").toBool());
    const QRect screen(0, 0, 1280, 800);
    QCOMPARE(RectOf(state.value(u"screenGeometry")), screen);
    QCOMPARE(RectOf(state.value(u"windowGeometry")), screen);
    QCOMPARE(WindowAsTheServerSeesIt(), screen);

    // Nobody moves the mouse: the pointer hides.
    QTRY_VERIFY_WITH_TIMEOUT(State().value(u"blankCursor").toBool(), StartMs);
    state = State();
    QVERIFY(state.value(u"pointerHidden").toBool());
    QVERIFY(state.value(u"cursorHidden").toBool());

    QFile quit(folder.filePath(QStringLiteral("quit")));
    QVERIFY(quit.open(QIODevice::WriteOnly));
    quit.close();
    QVERIFY(monitor.waitForFinished(ExitMs));
    const QString errors = QString::fromUtf8(monitor.readAllStandardError());
    QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
    QVERIFY2(monitor.exitCode() == 0, qPrintable(errors));
    QVERIFY2(!errors.contains(u"EventDistributor not empty: "), qPrintable(errors));
    // The exit command closed the feed connection.
    QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QAbstractSocket::UnconnectedState, ExitMs);
}

QTEST_GUILESS_MAIN(tst_VarlixMonitor_netns)
#include "tst_VarlixMonitor_netns.moc"
