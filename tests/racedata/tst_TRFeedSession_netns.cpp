#include "racedata/TRFeedSession.h"

#include "racedata/TRVelmoraInfo.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int Patience = 5000;

// The feed on a local server; discovery, which finds nothing here, is given
// up at once for 127.0.0.1.
TRVelmoraInfoReaderOptions LocalOptions(quint16 FeedPort)
{
    TRVelmoraInfoReaderOptions options;
    options.FeedPort = FeedPort;
    options.CheckInterval = 50;
    options.DiscoveryGrace = 0;
    options.DiscoveryPort = 47913;
    return options;
}
} // namespace

class tst_TRFeedSession_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lines on the socket reach the model; a stopped feed ends the connection
    // and leaves the model as the feed left it.
    void feedFillsTheModelUntilStopped()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        TRFeedSession session(LocalOptions(server.serverPort()));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), Patience);
        QTcpSocket* peer = server.nextPendingConnection();

        peer->write("$B,3,\"Heat 3 [R]\"\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(session.GetModel()->GetRun()->GetDescription(), u"Heat 3 [R]"_s,
                                  Patience);
        QVERIFY(session.GetReader()->IsConnected());

        session.StopFeed();
        QVERIFY(!session.GetReader());
        QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QAbstractSocket::UnconnectedState, Patience);
        QCOMPARE(session.GetModel()->GetRun()->GetDescription(), u"Heat 3 [R]"_s);
        session.StopFeed();
    }
};

QTEST_GUILESS_MAIN(tst_TRFeedSession_netns)
#include "tst_TRFeedSession_netns.moc"
