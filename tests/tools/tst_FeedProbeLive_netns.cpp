// Runs the built feed-probe in live mode against a feed server on 127.0.0.1.
// Runs in a network namespace of its own: the tool sends the discovery query,
// and the program's feed port 50000 is free there.
#include "racedata/support/DiscoveryAnswer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {
constexpr quint16 FeedPort = 50000;
constexpr quint16 DiscoveryPort = 51604;
const QHostAddress DiscoveryGroup(u"239.254.1.2"_s);
const QString Now = u"2024-05-18 14:30:00.000"_s;
// The tool checks its connection every 500 ms here; discovery waits 5 s.
constexpr int ReconnectPatience = 30000;
// Lines of the session sent before the restart.
constexpr int LinesBeforeRestart = 21;

const QByteArray Query = QByteArray::fromHex("8e001b00a0c10000010001000200030004000500060007000800"
                                             "8f");

// Answers every discovery query seen on loopback, as the timing computer
// would, with the name "Pro1" and the address 127.0.0.1. The tool's finder
// holds the discovery port, so the query is read off the wire with a packet
// socket.
class DiscoveryResponder : public QObject
{
public:
    DiscoveryResponder()
        : wire(socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_IP)))
    {
        sockaddr_ll loopback{};
        loopback.sll_family = AF_PACKET;
        loopback.sll_protocol = htons(ETH_P_IP);
        loopback.sll_ifindex = int(if_nametoindex("lo"));
        listening =
            wire >= 0 && bind(wire, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
        notifier = new QSocketNotifier(wire, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &DiscoveryResponder::ReadPacket);
    }
    ~DiscoveryResponder() override
    {
        delete notifier;
        if (wire >= 0)
            close(wire);
    }

    bool listening = false;
    int queries = 0;

private:
    void ReadPacket()
    {
        std::array<unsigned char, 2048> packet;
        sockaddr_ll from{};
        socklen_t length = sizeof from;
        const ssize_t size = recvfrom(wire, packet.data(), packet.size(), MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 20 || from.sll_pkttype == PACKET_OUTGOING || packet[9] != IPPROTO_UDP)
            return;
        const qsizetype udp = (packet[0] & 0x0F) * 4;
        if (size < udp + 8 || (packet[udp + 2] << 8 | packet[udp + 3]) != DiscoveryPort)
            return;
        const QByteArrayView datagram(packet.data() + udp + 8, size - udp - 8);
        if (datagram != Query)
            return;
        ++queries;
        const QByteArray answer = DiscoveryAnswer("0104" + QByteArray("Pro1").toHex() +
                                                  "0204"
                                                  "7f000001");
        computer.writeDatagram(answer, DiscoveryGroup, DiscoveryPort);
    }

    int wire;
    QSocketNotifier* notifier;
    QUdpSocket computer;
};

QByteArray SessionLines(int from, int to)
{
    QFile file(qEnvironmentVariable("VARLIX_TEST_DATA") + u"/sessions/practice-and-race.feed"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray lines;
    for (int line = 0; !file.atEnd(); ++line) {
        const QByteArray text = file.readLine();
        if (line >= from && line < to)
            lines += text;
    }
    return lines;
}

// The model as feed-probe prints it, without the passing times, which the
// clock gives.
QJsonObject ModelWithoutPassingTimes(const QByteArray& json)
{
    QJsonObject model = QJsonDocument::fromJson(json).object();
    QJsonArray competitors = model.value(u"competitors").toArray();
    for (QJsonValueRef competitor : competitors) {
        QJsonObject fields = competitor.toObject();
        fields.remove(u"last_passing_time"_s);
        competitor = fields;
    }
    model.insert(u"competitors"_s, competitors);
    return model;
}

QByteArray RunReplay()
{
    QProcess replay;
    replay.start(QStringLiteral(FEED_PROBE_PATH), {u"replay"_s, u"--now"_s, Now,
                                                   qEnvironmentVariable("VARLIX_TEST_DATA") +
                                                       u"/sessions/practice-and-race.feed"_s});
    replay.waitForFinished(60000);
    return replay.readAllStandardOutput();
}
} // namespace

class tst_FeedProbeLive_netns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The server is restarted between the two halves of a session; the model
    // comes out as if the whole session had been replayed.
    void followsTheFeedAcrossARestart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("discovery");
        // The tool ends at the session's last line, well before its time is up.
        const QStringList untilTheLastLine{u"--lines"_s,          u"38"_s, u"--seconds"_s, u"120"_s,
                                           u"--check-interval"_s, u"500"_s};
        QTest::newRow("address given")
            << untilTheLastLine + QStringList{u"--address"_s, u"127.0.0.1"_s} << false;
        // The first check finds nothing yet; a later tick uses the answer.
        QTest::newRow("discovered") << untilTheLastLine << true;
    }
    void followsTheFeedAcrossARestart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, discovery);
        std::unique_ptr<DiscoveryResponder> responder;
        if (discovery) {
            responder = std::make_unique<DiscoveryResponder>();
            QVERIFY(responder->listening);
        }
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, FeedPort));
        QProcess probe;
        probe.start(QStringLiteral(FEED_PROBE_PATH),
                    QStringList{u"live"_s, u"--now"_s, Now} + arguments);
        QVERIFY(probe.waitForStarted());

        // The event loop runs while waiting: the responder answers meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), ReconnectPatience);
        QTcpSocket* first = server.nextPendingConnection();
        first->write(SessionLines(0, LinesBeforeRestart));
        first->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(first->state(), QAbstractSocket::UnconnectedState,
                                  ReconnectPatience);
        server.close();
        QVERIFY(server.listen(QHostAddress::LocalHost, FeedPort));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), ReconnectPatience);
        QTcpSocket* second = server.nextPendingConnection();
        second->write(SessionLines(LinesBeforeRestart, 1000));

        QTRY_COMPARE_WITH_TIMEOUT(probe.state(), QProcess::NotRunning, 120000);
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QStringList events = QString::fromUtf8(probe.readAllStandardError())
                                 .remove(u"feed-probe: "_s)
                                 .split(u'\n', Qt::SkipEmptyParts);
        if (discovery) {
            // Each query of the tool is answered, and each answer reported.
            const QString found = u"found 127.0.0.1 (name \"Pro1\")"_s;
            QCOMPARE(events.first(), found);
            events.removeAll(found);
            QVERIFY(responder->queries > 0);
        }
        const QString source = discovery ? u"discovered"_s : u"set or last connected"_s;
        QCOMPARE(events.first(3), QStringList({u"connecting to 127.0.0.1 ("_s + source + u')',
                                               u"connected to 127.0.0.1"_s, u"closed"_s}));
        QCOMPARE(events.count(u"connected to 127.0.0.1"_s), 2);
        QCOMPARE(events.last(), u"connected to 127.0.0.1"_s);

        const QJsonObject model = ModelWithoutPassingTimes(probe.readAllStandardOutput());
        QCOMPARE(model.value(u"lines").toInt(), 38);
        QCOMPARE(model, ModelWithoutPassingTimes(RunReplay()));
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("seconds not a number") << QStringList{u"--seconds"_s, u"ten"_s};
        QTest::newRow("no seconds") << QStringList{u"--seconds"_s, u"0"_s};
        QTest::newRow("no lines") << QStringList{u"--lines"_s, u"-1"_s};
        QTest::newRow("value missing") << QStringList{u"--address"_s};
        QTest::newRow("bad time") << QStringList{u"--now"_s, u"2024-05-18"_s};
        QTest::newRow("file name") << QStringList{u"session.feed"_s};
    }
    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QProcess probe;
        probe.start(QStringLiteral(FEED_PROBE_PATH), QStringList{u"live"_s} + arguments);
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 2);
        QVERIFY(probe.readAllStandardOutput().isEmpty());
        QVERIFY(probe.readAllStandardError().startsWith("feed-probe: "));
    }
};

QTEST_GUILESS_MAIN(tst_FeedProbeLive_netns)
#include "tst_FeedProbeLive_netns.moc"
