#include "racedata/TRVelmoraInfoReader.h"

#include "foundation/FixedClock.h"
#include "platform/Exception.h"
#include "platform/ModalDialogs.h"
#include "racedata/TRLineFramer.h"
#include "racedata/TRVelmoraCommand.h"
#include "support/DiscoveryAnswer.h"
#include "support/MessageCapture.h"
#include "support/PeerNamespace.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <thread>

// Runs in a network namespace of its own: every reader starts discovery.
using namespace Qt::StringLiterals;

namespace {
// Upper bound in milliseconds for every wait in these tests; a wait that reaches it fails the
// check it guards.
constexpr int Patience = 10000;
// Check and discovery interval in milliseconds; the tests that wait "four intervals" wait 4 * 50 =
// 200 ms.
constexpr unsigned ShortInterval = 50;
// Shared by the reader's options and AnnounceComputer, so a datagram sent there reaches the
// reader's discovery.
constexpr quint16 DiscoveryPort = 51611;
const QString Loopback = QStringLiteral("127.0.0.1");
// The timing computer's address on loopback, apart from the fallback address.
const QString Computer = QStringLiteral("127.0.0.2");
// The .invalid top-level domain never resolves, so a lookup of this name always fails and
// exercises the unresolvable-address path.
const QString NoSuchHost = QStringLiteral("no.such.host.invalid");

// Options for a reader whose feed is at feedPort, with every interval short so events come within
// milliseconds.
TRVelmoraInfoReaderOptions ShortOptions(quint16 feedPort)
{
    TRVelmoraInfoReaderOptions options;
    options.FeedPort = feedPort;
    options.CheckInterval = ShortInterval;
    // Zero grace lets the first tick try the fallback at once; the grace tests put the default
    // back.
    options.DiscoveryGrace = 0;
    options.DiscoveryPort = DiscoveryPort;
    options.DiscoveryInterval = ShortInterval;
    return options;
}

// "kind:" and the parameters, integers bare and strings quoted.
QString Describe(const TRVelmoraCommand& command)
{
    QStringList parameters;
    for (int i = 0; i < command.ParameterCount(); ++i) {
        const TRVelmoraCommandParameter* p = command.GetParameter(i);
        parameters << (p->IsInteger ? QString::number(p->IntValue) : u'"' + p->StrValue + u'"');
    }
    return QString::number(command.GetCommandType()) + u':' + parameters.join(u'|');
}

// Gives the source the word used in the expected event strings; the empty return covers a value
// outside the four enumerators.
QString SourceName(TRVelmoraInfoReader::TAddressSource source)
{
    switch (source) {
    case TRVelmoraInfoReader::TAddressSource::User:
        return u"user"_s;
    case TRVelmoraInfoReader::TAddressSource::Discovery:
        return u"discovery"_s;
    case TRVelmoraInfoReader::TAddressSource::Fallback:
        return u"fallback"_s;
    case TRVelmoraInfoReader::TAddressSource::Remembered:
        return u"remembered"_s;
    }
    return {};
}

// A reader with short intervals, with what it reported and delivered.
struct WatchedReader
{
    // Each signal appends one string to events in arrival order. The reader is the context object,
    // so the lambdas go with it. Found records only its second argument, the address.
    explicit WatchedReader(const TRVelmoraInfoReaderOptions& options)
        : reader(options)
    {
        QObject::connect(&reader, &TRVelmoraInfoReader::Found, &reader,
                         [this](const QString&, const QString& at) { events << u"found " + at; });
        QObject::connect(
            &reader, &TRVelmoraInfoReader::Connecting, &reader,
            [this](const QString& address, TRVelmoraInfoReader::TAddressSource source) {
                events << u"connecting " + address + u' ' + SourceName(source);
            });
        QObject::connect(&reader, &TRVelmoraInfoReader::Connected, &reader,
                         [this](const QString& address) { events << u"connected " + address; });
        QObject::connect(&reader, &TRVelmoraInfoReader::Closed, &reader,
                         [this] { events << QStringLiteral("closed"); });
        // Commands come through a callback rather than a signal; tests replace it with
        // SetOnCommand to record, throw or re-enter.
        reader.SetOnCommand(
            [this](const TRVelmoraCommand& command) { commands << Describe(command); });
    }

    // The reader under test, built with the caller's options; tests call its methods directly.
    TRVelmoraInfoReader reader;
    // Signal log in the order emitted, compared whole or by slices.
    QStringList events;
    // Delivered commands as Describe text, in delivery order.
    QStringList commands;
};

// The timing computer's feed, in this thread.
class FeedServer
{
public:
    // Port 0 lets the system choose one, read back with Port(). Listening again on a known port
    // after Close lets a reader that retries that port find the server again.
    bool Listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost)
    {
        return server.listen(address, port);
    }
    quint16 Port() const { return server.serverPort(); }
    // Stops listening so new connects are refused; sockets already accepted stay open until their
    // peers close them.
    void Close() { server.close(); }

    // The next connection that reaches the server, or nullptr.
    QTcpSocket* Accept()
    {
        // Polls with qWait so the event loop keeps running while waiting, which lets the reader in
        // this thread start its connect; returns nullptr after Patience.
        const QDeadlineTimer deadline(Patience);
        while (!server.hasPendingConnections() && !deadline.hasExpired())
            QTest::qWait(5);
        QTcpSocket* peer = server.nextPendingConnection();
        if (peer)
            peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return peer;
    }
    bool HasPendingConnections() const { return server.hasPendingConnections(); }

private:
    QTcpServer server;
};

// A port on 127.0.0.1 where nothing listens.
quint16 DeadPort()
{
    // The probe server closes when it goes out of scope on return, so connects to the returned
    // port are refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Writes each piece once the reader has taken something of the one before
// (a line delivered, or bytes waiting for the rest of theirs), so that no two
// pieces reach it in one read. False when the reader takes nothing.
bool SendInPieces(QTcpSocket& peer, const WatchedReader& watched, const QList<QByteArray>& pieces)
{
    for (const QByteArray& piece : pieces) {
        // The pair changes whenever the reader consumes bytes, either by delivering a line or by
        // growing or shrinking its partial line.
        const auto taken = [&watched] {
            return std::pair(watched.commands.size(), watched.reader.GetPendingBytes());
        };
        // Taken before the write, so a change seen afterwards can only come from this piece.
        const auto before = taken();
        peer.write(piece);
        // Waits for the reader to take this piece before the next is written; without this, TCP
        // could merge pieces into one read and the split cases would not be tested.
        if (!QTest::qWaitFor([&] { return taken() != before; }, Patience))
            return false;
    }
    return true;
}

// Sends one discovery answer whose last field is addressHex, the address the reader should report
// as found; the test with "7f000001" expects the found address 127.0.0.1.
void AnnounceComputer(const QByteArray& addressHex)
{
    QUdpSocket computer;
    const QByteArray answer = DiscoveryAnswer("010450726f31"
                                              "0204" +
                                              addressHex);
    // Sent to the group address on DiscoveryPort; the socket is destroyed right after the single
    // datagram.
    computer.writeDatagram(answer, QHostAddress(QStringLiteral("239.254.1.2")), DiscoveryPort);
}

// Plays the timing computer from a thread of its own: accepts one connection on
// 127.0.0.1 and sends the payload with blocking writes, as fast as it is taken.
class FloodPeer
{
public:
    // Uses plain POSIX sockets so that blocking sends happen off the test thread; the reader's
    // reading rate, not the event loop of this thread, then sets the pace. Binds loopback port 0
    // and reads the chosen port back with getsockname. Any failure throws Exception before the
    // worker starts.
    explicit FloodPeer(QByteArray payload)
        : listener(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw Exception(QStringLiteral("flood peer cannot listen"));
        port = ntohs(address.sin_port);
        // The thread starts only after port is set, so Port() is valid once the constructor
        // returns; the payload is moved into the thread.
        worker = std::thread([this, payload = std::move(payload)] { Serve(payload); });
    }
    // Shutting down the listener makes a blocked accept return, so join does not hang when the
    // reader never connected.
    ~FloodPeer()
    {
        shutdown(listener, SHUT_RDWR);
        worker.join();
        close(listener);
    }
    FloodPeer(const FloodPeer&) = delete;
    FloodPeer& operator=(const FloodPeer&) = delete;

    quint16 Port() const { return port; }

private:
    // Sends the whole payload to the first connection, advancing by however many bytes each send
    // took; a partial send is continued from where it stopped.
    void Serve(const QByteArray& payload) const
    {
        const int connection = accept(listener, nullptr, nullptr);
        // Accept fails after the destructor's shutdown, and the worker then ends without sending.
        if (connection < 0)
            return;
        for (qsizetype sent = 0; sent < payload.size();) {
            // MSG_NOSIGNAL makes a closed connection return an error instead of raising SIGPIPE;
            // any n of 0 or below ends the loop.
            const ssize_t n = send(connection, payload.constData() + sent,
                                   size_t(payload.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        // Closing after the last byte gives the reader end of stream behind the final line.
        close(connection);
    }

    // Listening socket descriptor, closed only in the destructor after the worker has joined.
    int listener;
    // Port chosen by the system at bind, in host byte order.
    quint16 port = 0;
    // Runs Serve once; joined in the destructor.
    std::thread worker;
};
} // namespace

// Each private slot is one test; init and cleanup run around each, and the _data slots supply rows
// to the test of the same name.
class tst_TRVelmoraInfoReader_netns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new capture per test, so messages from one test never reach the next test's checks.
    void init() { messages = std::make_unique<MessageCapture>(); }
    void cleanup() { messages.reset(); }

    // Each row gives the pieces written one after another and the commands expected, as Describe
    // text.
    void deliversWholeLines_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("expected");
        // A line split mid-string, a CR and LF split across pieces, and a piece holding the end of
        // one line plus a whole next line; only complete CR LF lines are delivered.
        QTest::newRow("split across packets")
            << QList<QByteArray>{"$B,1,\"Ru", "n 1\"\r", "\n$C,2,\"Cla",
                                 "ss\"\r\n$E,\"TRACKNAME\",\"Ring\"\r\n"}
            << QStringList{u"4:1|\"Run 1\""_s, u"5:2|\"Class\""_s, u"6:\"TRACKNAME\"|\"Ring\""_s};
        // An unparseable line gives one command of kind 0 with no parameters, and parsing resumes
        // with the next line.
        QTest::newRow("invalid line as kind 0") << QList<QByteArray>{"garbage\r\n$B,2,\"x\"\r\n"}
                                                << QStringList{u"0:"_s, u"4:2|\"x\""_s};
        // The collected bytes are dropped; what follows up to the CR LF is a
        // line of its own, and not a valid one.
        const QByteArray overLimit = "$B,1,\"" + QByteArray(70000, 'x') + "\"\r\n";
        // The line is 6 + 70000 + 3 = 70009 bytes. Cutting at 30000 sends it in two reads, so the
        // limit is passed across reads, not within one.
        QTest::newRow("line over the limit")
            << QList<QByteArray>{overLimit.first(30000), overLimit.sliced(30000),
                                 "$B,2,\"after\"\r\n"}
            << QStringList{u"0:"_s, u"4:2|\"after\""_s};
    }
    void deliversWholeLines()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QStringList, expected);
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();
        QTcpSocket* peer = feed.Accept();
        QVERIFY(peer);
        // SendInPieces measures progress by what the reader has taken, so the connection must be
        // up before the first write.
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);

        QVERIFY(SendInPieces(*peer, watched, pieces));
        QTRY_COMPARE_WITH_TIMEOUT(watched.commands.size(), expected.size(), Patience);
        QCOMPARE(watched.commands, expected);
        // Exactly two events: nothing closed or reconnected while the lines were being delivered.
        QCOMPARE(watched.events,
                 QStringList({u"connecting 127.0.0.1 user"_s, u"connected 127.0.0.1"_s}));
        QCOMPARE(watched.reader.GetAddress(), Loopback);
    }

    // The part of a line that the old connection left behind does not join
    // the first bytes of the new one.
    void reconnectsAfterRestartWithoutTheCutLine()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        const quint16 port = feed.Port();
        WatchedReader watched(ShortOptions(port));
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();
        QTcpSocket* peer = feed.Accept();
        QVERIFY(peer);
        // One piece holding a whole line and the start of another; SendInPieces returns once the
        // whole line is delivered.
        QVERIFY(SendInPieces(*peer, watched, {"$B,1,\"whole\"\r\n$B,2,\"cut"}));
        peer->disconnectFromHost();
        // With the server closed, every reconnect attempt is refused until it listens again.
        feed.Close();
        QTRY_VERIFY_WITH_TIMEOUT(watched.events.contains(u"closed"_s), Patience);
        QCOMPARE(watched.commands, QStringList{u"4:1|\"whole\""_s});

        // Refused while the server is down: the address is cleared, and the
        // reader goes on trying "127.0.0.1", the last source.
        QTRY_VERIFY_WITH_TIMEOUT(watched.events.count(u"closed"_s) >= 3, Patience);
        QVERIFY(watched.reader.GetAddress().isEmpty());
        QVERIFY(feed.Listen(port));
        QTcpSocket* again = feed.Accept();
        QVERIFY(again);
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        // "tail\"" is the rest of the cut line. The reader dropped the cut start on close, so the
        // tail is framed alone and delivered as kind 0, the "0:" expected below.
        QVERIFY(SendInPieces(*again, watched, {"tail\"\r\n$B,3,\"next\"\r\n"}));
        QTRY_COMPARE_WITH_TIMEOUT(watched.commands.size(), 3, Patience);
        QCOMPARE(watched.commands, QStringList({u"4:1|\"whole\""_s, u"0:"_s, u"4:3|\"next\""_s}));
        QCOMPARE(watched.reader.GetAddress(), Loopback);
        QVERIFY(messages->Messages().isEmpty());
    }

    // Each failed attempt is closed once, clears the address it used without a
    // message, and the next tick goes on with the next source.
    void refusedConnectClearsTheAddressUsedSilently_data()
    {
        // The value is also the word SourceName gives, because it is appended to the first
        // expected event.
        QTest::addColumn<QString>("source");
        QTest::newRow("set by the user") << u"user"_s;
        QTest::newRow("discovered") << u"discovery"_s;
        QTest::newRow("fallback") << u"fallback"_s;
    }
    void refusedConnectClearsTheAddressUsedSilently()
    {
        QFETCH(QString, source);
        // Every connect to DeadPort is refused, for each source alike.
        WatchedReader watched(ShortOptions(DeadPort()));
        if (source == u"user")
            watched.reader.SetAddress(Loopback);
        // The found address must be set before Start, so that the first tick uses discovery.
        if (source == u"discovery") {
            AnnounceComputer("7f000001");
            QTRY_COMPARE_WITH_TIMEOUT(watched.reader.GetFoundAddress(), Loopback, Patience);
        }
        watched.reader.Start();
        // Two closed events mean both the first attempt and the fallback attempt have ended.
        QTRY_VERIFY_WITH_TIMEOUT(watched.events.count(u"closed"_s) >= 2, Patience);
        // Dropped so that the discovery row compares the same four events as the other rows.
        watched.events.removeAll(u"found 127.0.0.1"_s);
        // In the fallback row no address was given, so the first attempt is itself the fallback
        // and both entries read "fallback".
        QCOMPARE(watched.events.first(4),
                 QStringList({u"connecting 127.0.0.1 "_s + source, u"closed"_s,
                              u"connecting 127.0.0.1 fallback"_s, u"closed"_s}));
        QVERIFY(watched.reader.GetAddress().isEmpty());
        QVERIFY(watched.reader.GetFoundAddress().isEmpty());
        QVERIFY(messages->Messages().isEmpty());
    }

    // A name that cannot be resolved counts as a connect that fails at once:
    // a message by the source, the address cleared, and no closed event.
    void unresolvableAddressShowsWhichSourceFailed_data()
    {
        // Whether the name arrives as a discovery result rather than from the user; the message
        // text differs by source.
        QTest::addColumn<bool>("discovered");
        QTest::addColumn<QString>("message");
        QTest::newRow("set by the user")
            << false
            << u"Could not connect to the computer with address \"no.such.host.invalid\"."_s;
        QTest::newRow("discovered") << true
                                    << u"Connect to no.such.host.invalid failed because: Host not "
                                       u"found\r\rAddress was cleared."_s;
    }
    void unresolvableAddressShowsWhichSourceFailed()
    {
        QFETCH(bool, discovered);
        QFETCH(QString, message);
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        // Passes nullptr as the first argument and the name as the found address, as a discovery
        // result would arrive, without any datagram.
        if (discovered)
            watched.reader.FinderFound(nullptr, NoSuchHost);
        else
            watched.reader.SetAddress(NoSuchHost);
        watched.reader.Start();

        QTRY_COMPARE_WITH_TIMEOUT(messages->Messages(), QStringList{message}, Patience);
        QVERIFY(watched.reader.GetAddress().isEmpty());
        QVERIFY(watched.reader.GetFoundAddress().isEmpty());
        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        // Present only in the discovered row; removed so both rows compare the same sequence.
        watched.events.removeAll(u"found no.such.host.invalid"_s);
        QCOMPARE(watched.events,
                 QStringList({u"connecting no.such.host.invalid "_s +
                                  (discovered ? u"discovery"_s : u"user"_s),
                              u"connecting 127.0.0.1 fallback"_s, u"connected 127.0.0.1"_s}));
        // Still one message, though ticks went on after the failure.
        QCOMPARE(messages->Messages().size(), 1);
    }

    // The message of a failed connect comes once the reader's handler has
    // returned, the address already cleared. While it is shown, the box's own
    // event loop runs: the next tick connects to the next source, whose lines
    // are delivered; no second message follows.
    void keepsWorkingWhileTheMessageIsShown()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        QStringList shown;
        QString addressWhenShown = u"not shown"_s;
        QStringList commandsWhileShown;
        // Runs in place of the message box. While it runs, it accepts the fallback connection,
        // writes a line and waits until that line is delivered. This shows that the reader keeps
        // working from inside the box's event loop.
        ModalDialogs::SetMessageHandler([&](const QString& text) {
            shown << text;
            // Records the address at the moment of showing; "not shown" differs from empty, so a
            // handler that never ran fails the check below.
            addressWhenShown = watched.reader.GetAddress();
            if (QTcpSocket* peer = feed.Accept())
                peer->write("$B,1,\"while shown\"\r\n");
            if (QTest::qWaitFor([&watched] { return !watched.commands.isEmpty(); }, Patience))
                commandsWhileShown = watched.commands;
        });
        watched.reader.SetAddress(NoSuchHost);
        watched.reader.Start();

        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), Patience);
        // Empty here proves the address was cleared before the message was shown.
        QVERIFY(addressWhenShown.isEmpty());
        QCOMPARE(commandsWhileShown, QStringList{u"4:1|\"while shown\""_s});
        QVERIFY(watched.reader.IsConnected());
        // Four intervals more; any second message would have been shown in this time.
        QTest::qWait(int(ShortInterval) * 4);
        QCOMPARE(
            shown,
            QStringList{
                u"Could not connect to the computer with address \"no.such.host.invalid\"."_s});
    }

    // The timing software restarts and stays away for several retries while
    // discovery is silent, or reports another computer: the address that
    // connected comes round again after the other sources, each time, until
    // the software is back.
    void addressThatConnectedComesRoundAgain_data()
    {
        // The retries column is the event sequence expected after the first connection closes.
        QTest::addColumn<bool>("discovered");
        QTest::addColumn<QStringList>("retries");
        const QString closed = u"closed"_s;
        const QString user = u"connecting 127.0.0.2 user"_s;
        const QString fallback = u"connecting 127.0.0.1 fallback"_s;
        const QString remembered = u"connecting 127.0.0.2 remembered"_s;
        // With discovery silent the rounds run fallback then remembered, each attempt followed by
        // closed, starting after the user address has failed once.
        QTest::newRow("discovery silent")
            << false << QStringList{user,   closed,   fallback, closed,    remembered,
                                    closed, fallback, closed,   remembered};
        // The discovered address is tried once after the user address and is cleared when refused,
        // so later rounds run fallback and remembered only.
        QTest::newRow("another computer discovered")
            << true << QStringList{user,       closed,   u"connecting 127.0.0.3 discovery"_s,
                                   closed,     fallback, closed,
                                   remembered, closed,   fallback};
    }
    void addressThatConnectedComesRoundAgain()
    {
        QFETCH(bool, discovered);
        QFETCH(QStringList, retries);
        FeedServer feed;
        QVERIFY(feed.Listen(0, QHostAddress(Computer)));
        const quint16 port = feed.Port();
        WatchedReader watched(ShortOptions(port));
        watched.reader.SetAddress(Computer);
        watched.reader.Start();
        QTcpSocket* peer = feed.Accept();
        QVERIFY(peer);
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        if (discovered) {
            // A different computer is announced while connected, so discovery has an address of
            // its own to try later.
            AnnounceComputer("7f000003");
            QTRY_VERIFY_WITH_TIMEOUT(!watched.reader.GetFoundAddress().isEmpty(), Patience);
        }

        peer->disconnectFromHost();
        feed.Close();
        // Two remembered attempts prove the address comes round again after the other sources.
        QTRY_VERIFY_WITH_TIMEOUT(watched.events.count(u"connecting 127.0.0.2 remembered"_s) >= 2,
                                 Patience);
        // Cleared while nothing answers, yet still remembered for the next round.
        QVERIFY(watched.reader.GetAddress().isEmpty());
        QVERIFY(feed.Listen(port, QHostAddress(Computer)));
        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        QCOMPARE(watched.reader.GetAddress(), Computer);
        watched.events.removeAll(u"found 127.0.0.3"_s);
        QCOMPARE(watched.events.first(3), QStringList({u"connecting 127.0.0.2 user"_s,
                                                       u"connected 127.0.0.2"_s, u"closed"_s}));
        // The slice after connecting, connected and closed must match the row's retry order
        // exactly.
        QCOMPARE(watched.events.sliced(3, retries.size()), retries);
        QCOMPARE(watched.events.last(), u"connected 127.0.0.2"_s);
        QVERIFY(messages->Messages().isEmpty());
    }

    // A typed address that never connects (a typo) is tried once and
    // cleared; the one that had connected comes round again.
    void typedAddressThatNeverConnectedIsDropped()
    {
        FeedServer feed;
        QVERIFY(feed.Listen(0, QHostAddress(Computer)));
        WatchedReader watched(ShortOptions(feed.Port()));
        watched.reader.SetAddress(Computer);
        watched.reader.Start();
        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);

        watched.reader.SetAddress(u"127.0.0.5"_s);
        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        // The events after the first connect: the typed address is tried once, then the fallback,
        // then the remembered address, which connects.
        QCOMPARE(watched.events.sliced(2),
                 QStringList({u"closed"_s, u"connecting 127.0.0.5 user"_s, u"closed"_s,
                              u"connecting 127.0.0.1 fallback"_s, u"closed"_s,
                              u"connecting 127.0.0.2 remembered"_s, u"connected 127.0.0.2"_s}));
        QCOMPARE(watched.reader.GetAddress(), Computer);
    }

    // A timing computer that vanishes without closing the connection (it
    // restarts, and no word of it reaches the display) is left once the
    // system's probes go unanswered, and its successor at the same address is
    // connected; a feed that is only quiet stays connected all that time.
    void vanishedComputerIsLeftAndAQuietOneKept()
    {
        PeerNamespace computer;
        QVERIFY(computer.Started());
        const QString pid = QString::number(computer.Pid());
        QVERIFY(Ip({u"link"_s, u"add"_s, u"vdisplay"_s, u"type"_s, u"veth"_s, u"peer"_s, u"name"_s,
                    u"vcomputer"_s}));
        QVERIFY(Ip({u"addr"_s, u"add"_s, u"10.77.0.1/24"_s, u"dev"_s, u"vdisplay"_s}));
        QVERIFY(Ip({u"link"_s, u"set"_s, u"vdisplay"_s, u"up"_s}));
        // Reused for the namespace that stands for the restarted computer, so the same address
        // reappears there.
        const auto bringUp = [](const PeerNamespace& host) {
            return host.Ip({u"addr"_s, u"add"_s, u"10.77.0.2/24"_s, u"dev"_s, u"vcomputer"_s}) &&
                   host.Ip({u"link"_s, u"set"_s, u"vcomputer"_s, u"up"_s});
        };
        QVERIFY(Ip({u"link"_s, u"set"_s, u"vcomputer"_s, u"netns"_s, pid}));
        QVERIFY(bringUp(computer));
        const QHostAddress address(u"10.77.0.2"_s);
        QTcpServer first;
        QVERIFY(computer.Listen(first, address, VelmoraInfoReaderDefaults::FeedPort));

        TRVelmoraInfoReaderOptions options = ShortOptions(VelmoraInfoReaderDefaults::FeedPort);
        // Short keep-alive settings, so the silent loss of the peer is noticed well within
        // Patience.
        options.KeepAlive = {std::chrono::seconds(1), std::chrono::seconds(1), 2};
        WatchedReader vanishing(options);
        vanishing.reader.SetAddress(address.toString());
        vanishing.reader.Start();
        FeedServer quietFeed;
        QVERIFY(quietFeed.Listen());
        // The quiet reader shares the keep-alive settings but talks to a loopback feed that never
        // sends after connecting.
        options.FeedPort = quietFeed.Port();
        WatchedReader quiet(options);
        quiet.reader.SetAddress(Loopback);
        quiet.reader.Start();
        QTRY_VERIFY_WITH_TIMEOUT(first.hasPendingConnections(), Patience);
        // One line, so the vanishing reader is seen to deliver before its peer disappears.
        first.nextPendingConnection()->write("$B,1,\"Race 1 [R]\"\r\n");
        QVERIFY(quietFeed.Accept());
        QTRY_COMPARE_WITH_TIMEOUT(vanishing.commands, QStringList{u"4:1|\"Race 1 [R]\""_s},
                                  Patience);
        QTRY_VERIFY_WITH_TIMEOUT(quiet.reader.IsConnected(), Patience);

        // The computer's interface goes to a fresh namespace, down: nothing
        // answers at its address any more.
        PeerNamespace restarted;
        QVERIFY(restarted.Started());
        QVERIFY(computer.Ip(
            {u"link"_s, u"set"_s, u"vcomputer"_s, u"netns"_s, QString::number(restarted.Pid())}));
        QTRY_VERIFY_WITH_TIMEOUT(vanishing.events.contains(u"closed"_s), Patience);
        // The quiet feed answered every probe, so the quiet reader stayed connected through the
        // same period.
        QVERIFY(quiet.reader.IsConnected());
        QCOMPARE(quiet.events,
                 QStringList({u"connecting 127.0.0.1 user"_s, u"connected 127.0.0.1"_s}));

        // Back with a new feed server at the same address.
        QVERIFY(bringUp(restarted));
        QTcpServer second;
        QVERIFY(restarted.Listen(second, address, VelmoraInfoReaderDefaults::FeedPort));
        QTRY_VERIFY_WITH_TIMEOUT(second.hasPendingConnections(), Patience);
        second.nextPendingConnection()->write("$B,2,\"Race 2 [R]\"\r\n");
        // The second feed's line arriving proves the reader reconnected to the new server at the
        // same address.
        QTRY_COMPARE_WITH_TIMEOUT(vanishing.commands.size(), 2, Patience);
        QCOMPARE(vanishing.commands.last(), u"4:2|\"Race 2 [R]\""_s);
        QVERIFY(vanishing.reader.IsConnected());
        QCOMPARE(vanishing.events.first(3), QStringList({u"connecting 10.77.0.2 user"_s,
                                                         u"connected 10.77.0.2"_s, u"closed"_s}));
        QCOMPARE(vanishing.events.last(), u"connected 10.77.0.2"_s);
    }

    // Discovery gets the grace to report before "127.0.0.1" is tried; the
    // clock stands still unless the test moves it.
    void discoveryGraceBeforeTheFallback()
    {
        // The reader measures the grace with this clock, which moves only through Advance.
        FixedClock clock(QDateTime(QDate(2024, 5, 4), QTime(10, 0)));
        FeedServer feed;
        QVERIFY(feed.Listen());
        TRVelmoraInfoReaderOptions options = ShortOptions(feed.Port());
        // Puts back the default grace that ShortOptions set to zero.
        options.DiscoveryGrace = VelmoraInfoReaderDefaults::DiscoveryGrace;
        WatchedReader watched(options);
        watched.reader.Start();
        // Four check intervals with the clock standing still: none may end the grace.
        QTest::qWait(int(ShortInterval) * 4);
        // Advancing by exactly the grace and then ticking by hand still starts no attempt, so the
        // grace ends only after its full length.
        clock.Advance(VelmoraInfoReaderDefaults::DiscoveryGrace);
        watched.reader.CheckConnection();
        QVERIFY(watched.events.isEmpty());
        QVERIFY(!feed.HasPendingConnections());

        // One more unit passes the grace; the next tick tries the fallback.
        clock.Advance(1);
        QVERIFY(feed.Accept());
        QCOMPARE(watched.events.first(), u"connecting 127.0.0.1 fallback"_s);
    }
    void discoveredAddressDoesNotWaitForTheGrace()
    {
        FixedClock clock(QDateTime(QDate(2024, 5, 4), QTime(10, 0)));
        FeedServer feed;
        QVERIFY(feed.Listen());
        TRVelmoraInfoReaderOptions options = ShortOptions(feed.Port());
        options.DiscoveryGrace = VelmoraInfoReaderDefaults::DiscoveryGrace;
        WatchedReader watched(options);
        watched.reader.Start();
        // Just after Start, with the grace running and nothing found, no attempt is made.
        QVERIFY(watched.events.isEmpty());

        // The answer arrives while the clock stands still; the connect to the found address does
        // not wait for the grace.
        AnnounceComputer("7f000001");
        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        QCOMPARE(watched.events,
                 QStringList({u"found 127.0.0.1"_s, u"connecting 127.0.0.1 discovery"_s,
                              u"connected 127.0.0.1"_s}));
        // A connected address goes first from now on.
        QCOMPARE(watched.reader.GetAddress(), Loopback);
    }

    void setAddressEndsTheConnectionAndTheNextTickUsesIt()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();
        QTcpSocket* first = feed.Accept();
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);

        // Setting the same address again while connected keeps the connection; there are still
        // exactly two events.
        watched.reader.SetAddress(Loopback);
        QVERIFY(watched.reader.IsConnected());
        QCOMPARE(watched.events.size(), 2);

        const QString localhost = u"localhost"_s;
        // A different address closes the connection before SetAddress returns: IsConnected is
        // already false and "closed" is already logged.
        watched.reader.SetAddress(localhost);
        QVERIFY(!watched.reader.IsConnected());
        QCOMPARE(watched.events.last(), u"closed"_s);
        // The server's socket sees the disconnect, so the old connection really ended.
        QTRY_COMPARE_WITH_TIMEOUT(first->state(), QAbstractSocket::UnconnectedState, Patience);
        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        QCOMPARE(watched.events.sliced(2), QStringList({u"closed"_s, u"connecting localhost user"_s,
                                                        u"connected localhost"_s}));
        QCOMPARE(watched.reader.GetAddress(), localhost);
    }

    // The lines behind the one whose handling ended the connection are not
    // delivered.
    void setAddressFromTheCallbackEndsTheDelivery()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        // Re-enters the reader from inside delivery by changing its address after recording each
        // command.
        watched.reader.SetOnCommand([&watched](const TRVelmoraCommand& command) {
            watched.commands << Describe(command);
            watched.reader.SetAddress(u"localhost"_s);
        });
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();
        QTcpSocket* first = feed.Accept();
        QVERIFY(first);
        // Both lines arrive in one write; the handling of "a" ends the connection, so "b" is never
        // delivered.
        first->write("$B,1,\"a\"\r\n$B,2,\"b\"\r\n");
        QTcpSocket* second = feed.Accept();
        QVERIFY(second);
        second->write("$B,3,\"c\"\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(watched.commands.size(), 2, Patience);
        // The second connection's line is delivered, and its handler's SetAddress to the same name
        // keeps that connection.
        QCOMPARE(watched.commands, QStringList({u"4:1|\"a\""_s, u"4:3|\"c\""_s}));
    }

    // A name is looked up first, so the reader is connecting for a while.
    void ticksWhileConnectingOrConnectedChangeNothing()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        // A name, not a numeric address, so the connect first waits for a lookup.
        watched.reader.SetAddress(u"localhost"_s);
        watched.reader.Start();
        // Start ticks at once and emits connecting before it returns.
        QCOMPARE(watched.events, QStringList{u"connecting localhost user"_s});
        // A tick while the connect is in progress adds no event.
        watched.reader.CheckConnection();
        QCOMPARE(watched.events.size(), 1);

        QVERIFY(feed.Accept());
        QTRY_VERIFY_WITH_TIMEOUT(watched.reader.IsConnected(), Patience);
        watched.reader.CheckConnection();
        // Four check intervals: a tick that connected again would have done so by then.
        QTest::qWait(int(ShortInterval) * 4);
        QCOMPARE(watched.events,
                 QStringList({u"connecting localhost user"_s, u"connected localhost"_s}));
        // No second connection was made by the ticks after connecting.
        QVERIFY(!feed.HasPendingConnections());
    }

    // The error aborts the connection and drops the rest of what was read; the
    // command was freed all the same, and the next tick connects again.
    void throwingCallbackAbortsTheConnection()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        QString kept;
        watched.reader.SetOnCommand([&watched, &kept](const TRVelmoraCommand& command) {
            if (kept.isEmpty()) {
                // Parameter 1 of $B,1,"first" is the string "first"; it is copied out before the
                // throw.
                kept = command.GetParameter(1)->StrValue;
                throw Exception(u"handler failed"_s);
            }
            watched.commands << Describe(command);
        });
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();
        QTcpSocket* first = feed.Accept();
        QVERIFY(first);
        first->write("$B,1,\"first\"\r\n$B,2,\"second\"\r\n");
        // The exception ends the connection; the server sees it close.
        QTRY_COMPARE_WITH_TIMEOUT(first->state(), QAbstractSocket::UnconnectedState, Patience);
        QCOMPARE(kept, u"first"_s);
        // Shared with nothing else: the command that held it is gone.
        QVERIFY(kept.isDetached());

        QTcpSocket* second = feed.Accept();
        QVERIFY(second);
        second->write("$B,3,\"third\"\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(watched.commands, QStringList{u"4:3|\"third\""_s}, Patience);
        // The same user address is used again, so the address was kept: the connect itself had
        // succeeded. "second" was dropped with the rest of the read.
        QCOMPARE(watched.events,
                 QStringList({u"connecting 127.0.0.1 user"_s, u"connected 127.0.0.1"_s, u"closed"_s,
                              u"connecting 127.0.0.1 user"_s, u"connected 127.0.0.1"_s}));
        // A throwing handler produces no message.
        QVERIFY(messages->Messages().isEmpty());
    }

    void emptyCallbackStopsTheDelivery()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        WatchedReader watched(ShortOptions(feed.Port()));
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();
        QTcpSocket* peer = feed.Accept();
        QVERIFY(peer);
        peer->write("$B,1,\"a\"\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(watched.commands.size(), 1, Patience);
        // With no callback set, later lines are not handed to anyone, so nothing more is recorded.
        watched.reader.SetOnCommand(nullptr);
        peer->write("$B,2,\"b\"\r\n");
        // Closing the feed gives a closed event to wait on, so the check below comes after the
        // second line had time to arrive.
        peer->disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(watched.events.contains(u"closed"_s), Patience);
        QCOMPARE(watched.commands.size(), 1);
    }

    // Freed while the message of a failed connect is shown: nothing more is
    // shown, tried or touched.
    void destroyedWhileItsMessageIsShown()
    {
        FeedServer feed;
        QVERIFY(feed.Listen());
        // On the heap so that the message handler can delete the reader while the reader's own
        // code is still on the stack.
        auto* reader = new TRVelmoraInfoReader(ShortOptions(feed.Port()));
        // Becomes null once the reader is deleted, which the wait below checks.
        const QPointer<TRVelmoraInfoReader> alive(reader);
        int calls = 0;
        ModalDialogs::SetMessageHandler([&calls, reader](const QString&) {
            if (++calls == 1)
                delete reader;
        });
        reader->SetAddress(NoSuchHost);
        reader->Start();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, Patience);
        // Runs any pending deferred deletions now, before the quiet wait that follows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Four check intervals: a reader that outlived its deletion would have called again.
        QTest::qWait(int(ShortInterval) * 4);
        QCOMPARE(calls, 1);
        // No connection reached the feed, so the deleted reader did not go on to the fallback.
        QVERIFY(!feed.HasPendingConnections());
    }

    // A peer that sends faster than the lines are handled, or never ends a
    // line, costs bounded memory, and the event loop keeps turning between
    // bounded slices of work.
    void floodStaysBoundedAndResponsive_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<int>("lines");
        QTest::addColumn<unsigned long>("handlerMicroseconds");
        // Each line is 3 + 5 + 2 + 980 + 3 = 993 bytes, so 8192 lines make about 8.1 MB, numbered
        // 00001 to 08192.
        QByteArray slowLines;
        constexpr int count = 8192;
        for (int i = 1; i <= count; ++i)
            slowLines += "$B," + QByteArray::number(i).rightJustified(5, '0') + ",\"" +
                         QByteArray(980, 'r') + "\"\r\n";
        // 993, the fixed length of every line.
        const int lineLength = int(slowLines.size() / count);
        // 50 microseconds per line makes the handler slower than the peer sends, so bytes pile up
        // unless the reader bounds them.
        QTest::newRow("lines for a slow handler") << slowLines << lineLength << count << 50ul;
        // 32 MiB with no line end at all: no lines are expected, and the per-slice bound is not
        // checked.
        QTest::newRow("no line ends") << QByteArray(32 * 1024 * 1024, 'x') << 0 << 0 << 0ul;
    }
    void floodStaysBoundedAndResponsive()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, lineLength);
        QFETCH(int, lines);
        QFETCH(unsigned long, handlerMicroseconds);
        // The CR LF appended ends what came before, which for the second row is one line far over
        // the limit; then the marker line numbered 99999 ends the test.
        FloodPeer peer(payload + "\r\n$B,99999,\"end\"\r\n");
        WatchedReader watched(ShortOptions(peer.Port()));
        int delivered = 0;
        bool inOrder = true;
        int sinceTick = 0;
        int mostBetweenTicks = 0;
        bool ended = false;
        watched.reader.SetOnCommand([&](const TRVelmoraCommand& command) {
            // ParameterCount guards against kind-0 commands, which have no parameters; only the
            // marker sets ended.
            ended = command.ParameterCount() > 0 && command.GetParameter(0)->IntValue == 99999;
            // Each kind-4 line before the marker must carry the next number, 1, 2, 3 and so on, so
            // none is lost or reordered.
            if (command.GetCommandType() == 4 && !ended)
                inOrder = inOrder && command.GetParameter(0)->IntValue == ++delivered;
            // sinceTick counts handler calls since the timer last ran; its maximum is the longest
            // run of work without the event loop turning.
            mostBetweenTicks = std::max(mostBetweenTicks, ++sinceTick);
            QThread::usleep(handlerMicroseconds);
        });
        qint64 mostPending = 0;
        int ticks = 0;
        QTimer ticker;
        // A zero-interval timer runs whenever the event loop regains control, so each timeout
        // marks one turn of the loop.
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] {
            ++ticks;
            sinceTick = 0;
            mostPending = std::max(mostPending, watched.reader.GetPendingBytes());
        });
        ticker.start();
        watched.reader.SetAddress(Loopback);
        watched.reader.Start();

        // Two minutes, for up to 32 MiB through a loopback connection and a slow handler.
        QTRY_VERIFY_WITH_TIMEOUT(ended, 120000);
        QCOMPARE(delivered, lines);
        QVERIFY(inOrder);
        // Pending bytes never exceed one read buffer plus one line at the framer's limit plus one
        // byte.
        QVERIFY2(mostPending <=
                     VelmoraInfoReaderLimits::ReadBufferSize + TRLineFramer::LineLimit + 1,
                 QByteArray::number(mostPending).constData());
        QVERIFY(ticks > 0);
        if (lineLength > 0)
            QVERIFY2(mostBetweenTicks <= VelmoraInfoReaderLimits::SliceSize / lineLength + 1,
                     QByteArray::number(mostBetweenTicks).constData());
    }

private:
    // Recreated in init and released in cleanup for each test.
    std::unique_ptr<MessageCapture> messages;
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_TRVelmoraInfoReader_netns)
#include "tst_TRVelmoraInfoReader_netns.moc"
