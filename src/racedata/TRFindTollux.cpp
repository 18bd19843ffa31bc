#include "racedata/TRFindTollux.h"

#include "foundation/TRLogClient.h"
#include "foundation/TTT_ThreadedTimer.h"
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"
#include "racedata/DiscoveryPacket.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QScopedValueRollback>
#include <QUdpSocket>
#include <QVariant>

#include <array>
#include <optional>

namespace {
constexpr qint64 ReceiveBufferSize = 1024;

TRLogClient& FinderLog()
{
    static TRLogClient log(QStringLiteral("FindTollux"));
    return log;
}

// Joins on every interface that takes the group, loopback included (lo says
// it cannot multicast, yet it delivers), and through the kernel's own choice.
// Joining an interface twice fails harmlessly.
bool JoinGroup(QUdpSocket& socket, const QHostAddress& group)
{
    bool joined = socket.joinMulticastGroup(group);
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces())
        joined = socket.joinMulticastGroup(group, iface) || joined;
    return joined;
}
} // namespace

TRFindTollux::TRFindTollux(const QHostAddress& Group, quint16 Port, unsigned QueryInterval)
{
    if (!OpenListener(Group, Port)) {
        Local = true;
        Listener.reset();
        return;
    }
    QueryGroup = Group;
    QueryPort = Port;
    OpenSender();
    // A network that is not up yet must not stop the display: the timer tries again.
    try {
        SendQuery();
    } catch (const Exception&) {
        LogCaughtException(FinderLog(), u"First discovery query not sent");
    }
    Timer = std::make_unique<TTT_ThreadedTimer>();
    Timer->OnTimer = [this](TTT_ThreadedTimer*) { SendQuery(); };
    Timer->SetInterval(QueryInterval);
    Timer->SetEnabled(true);
}

TRFindTollux::~TRFindTollux()
{
    Timer.reset();
    Sender.reset();
    if (!Listener)
        return;
    disconnect(Listener.get(), nullptr, this, nullptr);
    // Deleting the socket inside its own readyRead would pull it from under Qt.
    if (Receiving)
        Listener.release()->deleteLater();
}

// Without address sharing, a port that another program holds cannot be bound:
// that is how the finder tells that the timing software runs here.
bool TRFindTollux::OpenListener(const QHostAddress& group, quint16 port)
{
    Listener = std::make_unique<QUdpSocket>();
    if (!Listener->bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress) ||
        !JoinGroup(*Listener, group))
        return false;
    connect(Listener.get(), &QUdpSocket::readyRead, this, &TRFindTollux::DataAvailable);
    return true;
}

// The sender is not connected to the group: a connect fails while the network
// has no route for it, and the display must start all the same.
void TRFindTollux::OpenSender()
{
    Sender = std::make_unique<QUdpSocket>();
    if (!Sender->bind(QHostAddress::AnyIPv4, 0))
        throw Exception(QStringLiteral("Discovery sender: ") + Sender->errorString());
    // One hop, and seen by listeners on this computer too.
    Sender->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
    Sender->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
}

void TRFindTollux::SetOnFound(TFoundEvent Handler)
{
    OnFound = std::move(Handler);
    if (Local && OnFound)
        OnFound(this, QStringLiteral("127.0.0.1"));
}

void TRFindTollux::SendQuery()
{
    if (Sending || !Sender)
        return;
    const QScopedValueRollback sending(Sending, true);
    const QByteArrayView query = DiscoveryPacket::Query;
    if (Sender->writeDatagram(query.data(), query.size(), QueryGroup, QueryPort) != query.size())
        throw Exception(QStringLiteral("Discovery query: ") + Sender->errorString());
}

void TRFindTollux::DataAvailable()
{
    const QPointer<TRFindTollux> self(this);
    Receiving = true;
    while (Listener->hasPendingDatagrams()) {
        // One byte more than the buffer shows a datagram that would not fit.
        std::array<char, ReceiveBufferSize + 1> buffer;
        const qint64 received = Listener->readDatagram(buffer.data(), buffer.size());
        if (received < 0)
            break;
        if (received > ReceiveBufferSize)
            continue;
        // Shown like any event handler's error once the socket's signal has
        // returned; the next datagram is still read.
        RunHandler(
            [this, &buffer, received] { ProcessPacket(QByteArrayView(buffer.data(), received)); },
            ShowExceptionLater);
        if (!self)
            return;
    }
    Receiving = false;
}

void TRFindTollux::ProcessPacket(QByteArrayView Datagram)
{
    std::optional<TRDiscoveryAnswer> answer = ReadDiscoveryAnswer(Datagram);
    if (!answer)
        return;
    ClearInfo();
    Name = std::move(answer->Name);
    Address = std::move(answer->Address);
    if (Address.isEmpty() || !OnFound)
        return;
    // Copies, as the handler may destroy the finder.
    const TFoundEvent handler = OnFound;
    const QString found = Address;
    handler(this, found);
}

void TRFindTollux::ClearInfo()
{
    Name.clear();
    Address.clear();
}
