/*
 * Tests TRFindTollux, which sends discovery queries to a multicast group and port at an interval
 * and reports each valid answer's address and name through its found handler. A socket in a second
 * network namespace plays the timing computer: it receives the queries over a veth link and sends
 * answers back to the group. Because a fresh link can drop datagrams and queued ones arrive late,
 * the test sends a fence datagram and reads up to it to know that everything sent earlier has been
 * seen. Some cases call ProcessPacket directly, or bind the discovery port first to reach the
 * finder's local mode.
 */
#include "racedata/TRFindTollux.h"

#include "platform/Exception.h"
#include "racedata/DiscoveryPacket.h"
#include "support/DiscoveryAnswer.h"
#include "support/MessageCapture.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <memory>
#include <vector>

// The test runs in a network namespace of its own. The timing computer lives in
// a second one, joined to the first by a veth pair that carries the multicast
// route, so that it can listen on the discovery port while the finder holds it.
namespace {
// The group and port a default-constructed finder is expected to use, as
// defaultsAreTheDiscoveryGroupAndPort checks.
const QHostAddress Group(QStringLiteral("239.254.1.2"));
constexpr quint16 Port = 51604;
// Milliseconds between queries, passed to each finder; the waits below use multiples of it.
constexpr unsigned ShortInterval = 50;
// Milliseconds allowed for each QTRY check and each wait for a datagram.
constexpr int Patience = 10000;

// Not a discovery packet: sent to the group to show that what was sent before
// it has arrived.
const QByteArray Fence("fence");

// A name record with 4-byte length and n value bytes, in hexadecimal.
QByteArray LongNameRecord(quint32 n)
{
    // The result is hexadecimal text so it can be joined with other hex records and passed to
    // DiscoveryAnswer.
    QByteArray length(4, '\0');
    // The length is written in little-endian byte order.
    qToLittleEndian<quint32>(n, length.data());
    return "01" + length.toHex() + QByteArray(qsizetype(n), 'f').toHex();
}

// The arguments are split at single blanks, so none may contain a blank; only exit code 0 counts
// as success.
bool Ip(const QString& arguments)
{
    return QProcess::execute(QStringLiteral("ip"), arguments.split(u' ')) == 0;
}

// A network namespace held open by a descriptor. Sockets made while a thread is
// switched into it stay in it.
class NetNamespace
{
public:
    // Opens the calling thread's network namespace; O_CLOEXEC keeps the descriptor out of the ip
    // processes the test starts.
    static NetNamespace Current()
    {
        return NetNamespace(open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC));
    }
    // unshare moves the calling thread into the new namespace, so its descriptor is taken there
    // and the thread is switched back home before returning.
    static NetNamespace Create()
    {
        const NetNamespace home = Current();
        if (unshare(CLONE_NEWNET) != 0)
            throw Exception(QStringLiteral("unshare failed"));
        NetNamespace created = Current();
        home.Enter();
        return created;
    }

    // The moved-from object gets -1, so its destructor closes nothing and only one object owns the
    // descriptor.
    NetNamespace(NetNamespace&& other) noexcept
        : fd(std::exchange(other.fd, -1))
    {}
    ~NetNamespace()
    {
        if (fd >= 0)
            close(fd);
    }

    // A path that ip accepts as a namespace.
    QString Path() const { return QStringLiteral("/proc/%1/fd/%2").arg(getpid()).arg(fd); }

    // Switches the calling thread into this namespace for the work and then back; sockets the work
    // creates belong to this namespace afterwards.
    template <typename Work>
    void Run(Work work) const
    {
        const NetNamespace home = Current();
        Enter();
        work();
        home.Enter();
    }

private:
    // A negative descriptor from open is turned into an Exception.
    explicit NetNamespace(int fd)
        : fd(fd)
    {
        if (fd < 0)
            throw Exception(QStringLiteral("no namespace descriptor"));
    }
    // setns switches only the calling thread.
    void Enter() const
    {
        if (setns(fd, CLONE_NEWNET) != 0)
            throw Exception(QStringLiteral("setns failed"));
    }

    int fd;
};

// Records every call of a finder's found handler.
struct FoundLog
{
    // One call: the name is read from the sender at call time, so it shows what the finder held
    // when it reported.
    struct Call
    {
        TRFindTollux* Sender;
        QString Address;
        QString Name;
    };
    std::vector<Call> Calls;

    // The handler captures this, so the log must outlive every call the finder makes through it.
    TRFindTollux::TFoundEvent Handler()
    {
        return [this](TRFindTollux* Sender, const QString& Address) {
            Calls.push_back({Sender, Address, Sender->GetName()});
        };
    }
};
} // namespace

class tst_TRFindTollux_netns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Creates the veth pair with tlxB placed in the computer's namespace, gives both ends
    // addresses and brings them up, and routes the multicast range over the link on both sides, so
    // datagrams sent to the group in either namespace cross it.
    void initTestCase()
    {
        QVERIFY(Ip(QStringLiteral("link add tlxA type veth peer name tlxB netns ") +
                   computerNet.Path()));
        QVERIFY(Ip(QStringLiteral("addr add 192.0.2.1/24 dev tlxA")));
        QVERIFY(Ip(QStringLiteral("link set tlxA up")));
        // replace rather than add, so the route can be restored by the same command after
        // queriesOnceTheGroupBecomesReachable deletes it.
        QVERIFY(Ip(QStringLiteral("route replace 224.0.0.0/4 dev tlxA")));
        bool configured = false;
        computerNet.Run([&configured] {
            configured = Ip(QStringLiteral("addr add 192.0.2.2/24 dev tlxB")) &&
                         Ip(QStringLiteral("link set tlxB up")) &&
                         Ip(QStringLiteral("route add 224.0.0.0/4 dev tlxB"));
        });
        QVERIFY(configured);
        // Fences go out from the test namespace over the same link as the finder's queries, so
        // they queue behind them at the computer.
        QVERIFY(fenceSender.bind(QHostAddress::AnyIPv4));
    }

    void init()
    {
        // A fresh computer socket per case, bound inside the computer's namespace so the discovery
        // port in the test namespace stays free for the finder.
        computer = std::make_unique<QUdpSocket>();
        bool listening = false;
        computerNet.Run([this, &listening] {
            listening = computer->bind(QHostAddress::AnyIPv4, Port) &&
                        computer->joinMulticastGroup(
                            Group, QNetworkInterface::interfaceFromName(QStringLiteral("tlxB")));
        });
        QVERIFY(listening);
        // Hears only what comes over the link.
        computer->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
        // A fresh link drops what is sent before it carries.
        QTRY_VERIFY_WITH_TIMEOUT(SkipPastFence(200), Patience);
    }
    void cleanup() { computer.reset(); }

    // Three queries in a row show the first goes out at once and the rest at the interval; hop
    // limit 1 keeps them on the link. The port was free, so the finder is not local.
    void sendsTheQueryAtOnceAndAgainAtEachInterval()
    {
        TRFindTollux finder(Group, Port, ShortInterval);
        for (int query = 0; query < 3; ++query) {
            const QNetworkDatagram datagram = NextAtComputer();
            QCOMPARE(datagram.data(), QueryBytes);
            QCOMPARE(datagram.destinationAddress(), Group);
            QCOMPARE(datagram.destinationPort(), int(Port));
            QCOMPARE(datagram.hopLimit(), 1);
        }
        QVERIFY(!finder.IsLocal());
    }

    // With the route deleted the finder cannot reach the group; once the route returns a query
    // still arrives, so the finder keeps trying. The scope guard restores the route even when a
    // check returns early.
    void queriesOnceTheGroupBecomesReachable()
    {
        QVERIFY(Ip(QStringLiteral("route del 224.0.0.0/4 dev tlxA")));
        const auto restoreRoute =
            qScopeGuard([] { Ip(QStringLiteral("route replace 224.0.0.0/4 dev tlxA")); });
        TRFindTollux finder(Group, Port, ShortInterval);
        QVERIFY(!finder.IsLocal());
        QVERIFY(Ip(QStringLiteral("route replace 224.0.0.0/4 dev tlxA")));
        QCOMPARE(NextAtComputer().data(), QueryBytes);
    }

    void defaultsAreTheDiscoveryGroupAndPort()
    {
        TRFindTollux finder;
        const QNetworkDatagram datagram = NextAtComputer();
        QCOMPARE(datagram.data(), QueryBytes);
        QCOMPARE(datagram.destinationAddress(), Group);
        QCOMPARE(datagram.destinationPort(), int(Port));
    }

    void reportsTheAddressOfEachAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("1-byte lengths")
            << DiscoveryAnswer("0105" + QByteArray("Timer").toHex() + "0204c0a8010a")
            << QStringLiteral("Timer") << QStringLiteral("192.168.1.10");
        QTest::newRow("4-byte lengths")
            << DiscoveryAnswer("0100010000" + QByteArray(256, 'n').toHex() + "02040000000a000001",
                               1)
            << QString(256, u'n') << QStringLiteral("10.0.0.1");
        // A 999-byte name makes the datagram exactly 1024 bytes, the largest that is reported;
        // overBuffer below, one byte longer, is not.
        const QByteArray fillsTheBuffer =
            DiscoveryAnswer(LongNameRecord(999) + "0204000000c0000201", 1);
        QCOMPARE(fillsTheBuffer.size(), 1024);
        QTest::newRow("1024 bytes")
            << fillsTheBuffer << QString(999, u'f') << QStringLiteral("192.0.2.1");
    }
    // The first query is read before answering, so the answer follows it; exactly one call must
    // carry the finder as sender with the expected address and name.
    void reportsTheAddressOfEachAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QFETCH(QString, address);
        FoundLog found;
        TRFindTollux finder(Group, Port, ShortInterval);
        finder.SetOnFound(found.Handler());
        QCOMPARE(NextAtComputer().data(), QueryBytes);

        Answer(answer);
        QTRY_COMPARE_WITH_TIMEOUT(found.Calls.size(), size_t(1), Patience);
        QCOMPARE(found.Calls[0].Sender, &finder);
        QCOMPARE(found.Calls[0].Address, address);
        QCOMPARE(found.Calls[0].Name, name);
    }

    // Each of these is followed by a good answer; only that one may be reported.
    void reportsNothingForOtherDatagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        const QByteArray valid = DiscoveryAnswer("0204c0a8010a");
        QByteArray badCheck = valid;
        badCheck[4] = char(badCheck[4] ^ 0x40);
        QByteArray startByte = valid;
        startByte[0] = 0x0E;
        QTest::newRow("the query echoed") << QueryBytes;
        QTest::newRow("bad check value") << badCheck;
        QTest::newRow("start byte") << Sealed(startByte);
        QTest::newRow("type 2") << DiscoveryAnswer("0204c0a8010a", 0, 2);
        QTest::newRow("cut inside the header") << valid.first(7);
        QTest::newRow("empty") << QByteArray();
        const QByteArray overBuffer =
            DiscoveryAnswer(LongNameRecord(1000) + "0204000000c0a8010a", 1);
        QCOMPARE(overBuffer.size(), 1025);
        QTest::newRow("larger than the buffer") << overBuffer;
    }
    // The good answer sent after each datagram is a marker: once it is reported the datagram
    // before it has been handled, and a single call proves that datagram reported nothing.
    void reportsNothingForOtherDatagrams()
    {
        QFETCH(QByteArray, datagram);
        FoundLog found;
        TRFindTollux finder(Group, Port, ShortInterval);
        finder.SetOnFound(found.Handler());
        QCOMPARE(NextAtComputer().data(), QueryBytes);

        Answer(datagram);
        Answer(DiscoveryAnswer("0204c6336401"));
        QTRY_VERIFY_WITH_TIMEOUT(!found.Calls.empty(), Patience);
        QCOMPARE(found.Calls.size(), size_t(1));
        QCOMPARE(found.Calls[0].Address, QStringLiteral("198.51.100.1"));
    }

    // The finder hears its own queries through the multicast loopback: each is
    // a valid answer without values, which forgets what the last answer said.
    void ownQueriesComeBackAndClearTheInfo()
    {
        // The computer's answer is reported once; the finder's next looped-back query then empties
        // name and address without calling the handler again.
        FoundLog found;
        TRFindTollux finder(Group, Port, ShortInterval);
        finder.SetOnFound(found.Handler());
        Answer(DiscoveryAnswer("010141"
                               "0204c0a8010a"));
        QTRY_COMPARE_WITH_TIMEOUT(found.Calls.size(), size_t(1), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(finder.GetAddress().isEmpty() && finder.GetName().isEmpty(),
                                 Patience);
        QCOMPARE(found.Calls.size(), size_t(1));
    }

    // The group's route leads over the link, so only the join on lo itself
    // hears what is sent out through lo.
    void hearsAnswersOnLoopback()
    {
        // Sent from the test namespace through lo, the answer reaches the finder without crossing
        // the link and is reported with the loopback address.
        FoundLog found;
        TRFindTollux finder(Group, Port, ShortInterval);
        finder.SetOnFound(found.Handler());
        QUdpSocket local;
        QVERIFY(local.bind(QHostAddress::AnyIPv4));
        local.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("lo")));
        const QByteArray answer = DiscoveryAnswer("02047f000001");
        QCOMPARE(local.writeDatagram(answer, Group, Port), qint64(answer.size()));
        QTRY_COMPARE_WITH_TIMEOUT(found.Calls.size(), size_t(1), Patience);
        QCOMPARE(found.Calls[0].Address, QStringLiteral("127.0.0.1"));
    }

    void invalidAnswerKeepsTheInfo_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        const QByteArray valid = DiscoveryAnswer("0204c0a8010a");
        QByteArray badCheck = valid;
        badCheck[5] = char(badCheck[5] ^ 1);
        QTest::newRow("bad check value") << badCheck;
        QTest::newRow("type 2") << DiscoveryAnswer("0204c0a8010a", 0, 2);
        QTest::newRow("nine bytes") << valid.first(9);
    }
    // ProcessPacket is called directly, with no network involved; the handler is set only after
    // the first packet, so the log holds only what the invalid datagram might cause. ClearInfo
    // then empties both values.
    void invalidAnswerKeepsTheInfo()
    {
        QFETCH(QByteArray, datagram);
        FoundLog found;
        TRFindTollux finder(Group, Port, ShortInterval);
        finder.ProcessPacket(DiscoveryAnswer("010141"
                                             "020401020304"));
        finder.SetOnFound(found.Handler());
        finder.ProcessPacket(datagram);
        QCOMPARE(finder.GetName(), QStringLiteral("A"));
        QCOMPARE(finder.GetAddress(), QStringLiteral("1.2.3.4"));
        QVERIFY(found.Calls.empty());
        finder.ClearInfo();
        QVERIFY(finder.GetName().isEmpty() && finder.GetAddress().isEmpty());
    }

    // The finder holds the port exclusively: even a bind that asks to share and reuse the address
    // fails.
    void holdsThePortForItself()
    {
        TRFindTollux finder(Group, Port, ShortInterval);
        QUdpSocket other;
        QVERIFY(!other.bind(QHostAddress::AnyIPv4, Port,
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    }

    void portHeldElsewhereMakesItLocal_data()
    {
        QTest::addColumn<QAbstractSocket::BindMode>("mode");
        QTest::newRow("exclusive") << QAbstractSocket::BindMode(QAbstractSocket::DontShareAddress);
        QTest::newRow("shared") << (QAbstractSocket::ShareAddress |
                                    QAbstractSocket::ReuseAddressHint);
    }
    void portHeldElsewhereMakesItLocal()
    {
        QFETCH(QAbstractSocket::BindMode, mode);
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, Port, mode));

        TRFindTollux finder(Group, Port, ShortInterval);
        QVERIFY(finder.IsLocal());
        finder.SendQuery();
        FoundLog found;
        finder.SetOnFound(found.Handler());
        QCOMPARE(found.Calls.size(), size_t(1));
        QCOMPARE(found.Calls[0].Sender, &finder);
        QCOMPARE(found.Calls[0].Address, QStringLiteral("127.0.0.1"));
        finder.SetOnFound(nullptr);

        // Five intervals in which a running timer would send; the fence still comes first.
        QTest::qWait(int(ShortInterval) * 5);
        fenceSender.writeDatagram(Fence, Group, Port);
        QCOMPARE(NextAtComputer().data(), Fence);
        QCOMPARE(found.Calls.size(), size_t(1));
    }

    // SkipPastFence drops the queries sent before the reset; a fence arriving first after five
    // intervals shows nothing was sent after destruction.
    void nothingIsSentAfterDestruction()
    {
        auto finder = std::make_unique<TRFindTollux>(Group, Port, ShortInterval);
        QCOMPARE(NextAtComputer().data(), QueryBytes);
        finder.reset();
        QVERIFY(SkipPastFence());
        // Five intervals: a timer that outlived the finder would have sent by then.
        QTest::qWait(int(ShortInterval) * 5);
        fenceSender.writeDatagram(Fence, Group, Port);
        QCOMPARE(NextAtComputer().data(), Fence);
    }

    // The first call throws; MessageCapture must receive its text and the second answer must still
    // be handled.
    void handlerErrorIsShownAndTheNextAnswerHandled()
    {
        MessageCapture messages;
        QStringList addresses;
        TRFindTollux finder(Group, Port, ShortInterval);
        finder.SetOnFound([&addresses](TRFindTollux*, const QString& Address) {
            addresses << Address;
            if (addresses.size() == 1)
                throw Exception(QStringLiteral("not now"));
        });
        QCOMPARE(NextAtComputer().data(), QueryBytes);
        Answer(DiscoveryAnswer("020401020304"));
        Answer(DiscoveryAnswer("020405060708"));
        QTRY_COMPARE_WITH_TIMEOUT(addresses.size(), 2, Patience);
        QCOMPARE(addresses, QStringList({QStringLiteral("1.2.3.4"), QStringLiteral("5.6.7.8")}));
        QTRY_COMPARE_WITH_TIMEOUT(messages.Messages(), QStringList{QStringLiteral("not now")},
                                  Patience);
    }

    // The first answer frees the finder; the ones behind it are not handled.
    void destroyedFromItsHandlerHandlesNothingMore()
    {
        // Created with new because the handler deletes it; three answers are queued behind the
        // first.
        auto* finder = new TRFindTollux(Group, Port, ShortInterval);
        int calls = 0;
        finder->SetOnFound([&calls](TRFindTollux* Sender, const QString&) {
            ++calls;
            delete Sender;
        });
        QCOMPARE(NextAtComputer().data(), QueryBytes);
        for (int answer = 0; answer < 3; ++answer)
            Answer(DiscoveryAnswer("0204c0a8010a"));
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, Patience);
        QVERIFY(SkipPastFence());
        // Runs any deletion deferred with deleteLater before the final count, so a call made
        // during that deletion would also be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(calls, 1);
    }

private:
    // Polls in 5 ms steps so the event loop, and with it the finder's timer and socket, keeps
    // running; an invalid datagram is returned when the deadline passes.
    QNetworkDatagram NextAtComputer(int wait = Patience)
    {
        // The event loop runs meanwhile: the finder's timer ticks through it.
        const QDeadlineTimer deadline(wait);
        while (!computer->hasPendingDatagrams() && !deadline.hasExpired())
            QTest::qWait(5);
        return computer->receiveDatagram();
    }
    // Sends a fence and drops what arrives before it.
    bool SkipPastFence(int wait = Patience)
    {
        fenceSender.writeDatagram(Fence, Group, Port);
        for (QNetworkDatagram datagram = NextAtComputer(wait); datagram.isValid();
             datagram = NextAtComputer(wait))
            if (datagram.data() == Fence)
                return true;
        return false;
    }
    // Sent by the computer to the group; QCOMPARE returns only from this helper on a short write.
    void Answer(const QByteArray& datagram)
    {
        QCOMPARE(computer->writeDatagram(datagram, Group, Port), qint64(datagram.size()));
    }

    // The timing computer's network.
    NetNamespace computerNet = NetNamespace::Create();
    // Recreated for each case in init, so no datagram from one case is left for the next.
    std::unique_ptr<QUdpSocket> computer;
    QUdpSocket fenceSender;
};

QTEST_GUILESS_MAIN(tst_TRFindTollux_netns)
#include "tst_TRFindTollux_netns.moc"
