#include "racedata/TRVelmoraInfoReader.h"

#include "foundation/TRLogClient.h"
#include "foundation/TTT_ThreadedTimer.h"
#include "platform/ErrorDisplay.h"
#include "platform/ModalDialogs.h"
#include "racedata/LineCommands.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

// How the socket settings of the feed map onto QTcpSocket:
// - line mode, CR LF, line limit 65536: TRLineFramer over the received bytes;
// - local address 0.0.0.0, port 0: IPv4 only, no bind (the system picks the port);
// - no SOCKS server: no proxy;
// - linger on with time-out 0: every close is an abort;
// - nothing is ever sent, so the send settings have nothing to map onto.
// Events: "connected" is QTcpSocket::connected, or the socket falling back to
// unconnected while connecting (refused, unreachable, timed out), with its
// error; an address that cannot be resolved counts as a connect that raises at
// once; "closed" follows every other end of a connection or attempt, reported
// once, and after the lines that arrived before it; "data available" is a turn
// of the read timer after readyRead.
namespace {
TRLogClient& ReaderLog()
{
    static TRLogClient log(QStringLiteral("VelmoraInfoReader"));
    return log;
}

const QString FallbackAddress = QStringLiteral("127.0.0.1");

// Leaves the line loop when the callback destroyed the reader or ended the
// connection: the lines behind belong to no connection any more.
struct DeliveryEnded
{
};
} // namespace

// Sets Busy for a scope and restores it, unless the reader is gone by then.
class TRVelmoraInfoReader::TBusyScope
{
public:
    explicit TBusyScope(TRVelmoraInfoReader& reader)
        : Reader(&reader)
        , Previous(reader.Busy)
    {
        reader.Busy = true;
    }
    ~TBusyScope()
    {
        if (Reader)
            Reader->Busy = Previous;
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    QPointer<TRVelmoraInfoReader> Reader;
    bool Previous;
};

// Counts the signals of the socket and of the read turn that are running, so
// that a destruction from inside one of them leaves their senders to the event
// loop.
class TRVelmoraInfoReader::TEventScope
{
public:
    explicit TEventScope(TRVelmoraInfoReader& reader)
        : Reader(&reader)
    {
        ++reader.EventDepth;
    }
    ~TEventScope()
    {
        if (Reader)
            --Reader->EventDepth;
    }
    TEventScope(const TEventScope&) = delete;
    TEventScope& operator=(const TEventScope&) = delete;

private:
    QPointer<TRVelmoraInfoReader> Reader;
};

TRVelmoraInfoReader::TRVelmoraInfoReader(const TRVelmoraInfoReaderOptions& Options)
    : FeedPort(Options.FeedPort)
    , DiscoveryGrace(Options.DiscoveryGrace)
    , Framer(std::make_shared<TRLineFramer>())
{
    StartTime = GetCurrentMicroseconds();
    Finder = std::make_unique<TRFindTollux>(Options.DiscoveryGroup, Options.DiscoveryPort,
                                            Options.DiscoveryInterval);
    Finder->SetOnFound(
        [this](TRFindTollux* Sender, const QString& FoundAt) { FinderFound(Sender, FoundAt); });
    Busy = false;
    Timer = std::make_unique<TTT_ThreadedTimer>();
    Timer->SetInterval(Options.CheckInterval);
    Timer->OnTimer = [this](TTT_ThreadedTimer*) { CheckConnection(); };

    Socket = std::make_unique<QTcpSocket>();
    Socket->setProxy(QNetworkProxy::NoProxy);
    Socket->setReadBufferSize(VelmoraInfoReaderLimits::ReadBufferSize);
    // Errors stop at each handler's edge and are shown, as any event handler's.
    connect(Socket.get(), &QTcpSocket::connected, this, [this] {
        const TEventScope scope(*this);
        RunHandler([this] { SocketConnected(); });
    });
    connect(Socket.get(), &QTcpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState State) {
                const TEventScope scope(*this);
                RunHandler([this, State] { SocketStateChanged(State); });
            });
    connect(Socket.get(), &QTcpSocket::readyRead, this, &TRVelmoraInfoReader::ScheduleReading);

    ReadTurn = std::make_unique<QTimer>();
    ReadTurn->setSingleShot(true);
    ReadTurn->setInterval(0);
    connect(ReadTurn.get(), &QTimer::timeout, this, [this] {
        const TEventScope scope(*this);
        RunHandler([this] { DataAvailable(); });
    });
}

TRVelmoraInfoReader::~TRVelmoraInfoReader()
{
    Finder.reset();
    Timer.reset();
    disconnect(Socket.get(), nullptr, this, nullptr);
    Socket->abort();
    if (EventDepth > 0) {
        Socket.release()->deleteLater();
        ReadTurn.release()->deleteLater();
    }
}

void TRVelmoraInfoReader::Start()
{
    Timer->SetEnabled(true);
    CheckConnection();
}

void TRVelmoraInfoReader::SetOnCommand(TCommandEvent Handler)
{
    OnCommand = Handler ? std::make_shared<const TCommandEvent>(std::move(Handler)) : nullptr;
}

bool TRVelmoraInfoReader::IsConnected() const
{
    return Socket && Socket->state() == QAbstractSocket::ConnectedState;
}

qint64 TRVelmoraInfoReader::GetPendingBytes() const
{
    return Socket->bytesAvailable() + Framer->PendingSize();
}

void TRVelmoraInfoReader::SetAddress(const QString& Value)
{
    if (Value == Address)
        return;
    Address = Value;
    // An attempt still under way would otherwise end by overwriting or
    // clearing the address just set.
    if (Phase != TSessionPhase::Closed)
        CloseSession();
}

void TRVelmoraInfoReader::FinderFound(TRFindTollux* Sender, const QString& FoundAt)
{
    FoundAddress = FoundAt;
    Q_EMIT Found(Sender ? Sender->GetName() : QString(), FoundAt);
}

void TRVelmoraInfoReader::CheckConnection()
{
    if (Busy)
        return;
    const TBusyScope busy(*this);
    if (Phase != TSessionPhase::Closed)
        return;
    if (Address.isEmpty() && FoundAddress.isEmpty() &&
        GetCurrentMicroseconds() - StartTime <= DiscoveryGrace)
        return;
    if (!Address.isEmpty())
        Connect(TAddressSource::User, Address);
    else if (!FoundAddress.isEmpty())
        Connect(TAddressSource::Discovery, FoundAddress);
    else
        Connect(TAddressSource::Fallback, FallbackAddress);
}

void TRVelmoraInfoReader::Connect(TAddressSource Source, const QString& RemoteAddress)
{
    AttemptSource = Source;
    AttemptAddress = RemoteAddress;
    // A line left unfinished by the last connection is not continued.
    Framer->Reset();
    Phase = TSessionPhase::Connecting;
    const QPointer<TRVelmoraInfoReader> self(this);
    Q_EMIT Connecting(RemoteAddress, Source);
    if (!self)
        return;
    Socket->connectToHost(RemoteAddress, FeedPort, QIODevice::ReadOnly,
                          QAbstractSocket::IPv4Protocol);
}

void TRVelmoraInfoReader::ConnectRaised(const QString& Reason)
{
    // Nothing was opened, so there is neither a connected nor a closed event;
    // the timer is still on and tries the next source.
    Phase = TSessionPhase::Closed;
    const TBusyScope busy(*this);
    const QPointer<TRVelmoraInfoReader> self(this);
    const QString used = AttemptAddress;
    switch (AttemptSource) {
    case TAddressSource::User:
        ModalDialogs::ShowMessage(
            QStringLiteral("Could not connect to the computer with address \"%1\".").arg(used));
        if (self && Address == used)
            Address.clear();
        break;
    case TAddressSource::Discovery:
        ModalDialogs::ShowMessage(
            QStringLiteral("Connect to %1 failed because: %2\r\rAddress was cleared.")
                .arg(used, Reason));
        if (self && FoundAddress == used)
            FoundAddress.clear();
        break;
    case TAddressSource::Fallback:
        break;
    }
}

void TRVelmoraInfoReader::SessionConnected(std::optional<QAbstractSocket::SocketError> Error)
{
    Timer->SetEnabled(false);
    if (!Error) {
        Address = AttemptAddress;
        Q_EMIT Connected(AttemptAddress);
        return;
    }
    Address.clear();
    if (FoundAddress == AttemptAddress)
        FoundAddress.clear();
}

void TRVelmoraInfoReader::SessionClosed()
{
    if (Timer)
        Timer->SetEnabled(true);
    Q_EMIT Closed();
}

void TRVelmoraInfoReader::DataAvailable()
{
    if (!IsReceiving() || !DeliverSlice())
        return;
    if (Socket->bytesAvailable() > 0)
        ScheduleReading();
    else if (Phase == TSessionPhase::Draining)
        ReportClosed();
}

void TRVelmoraInfoReader::ScheduleReading()
{
    if (!ReadTurn->isActive())
        ReadTurn->start();
}

void TRVelmoraInfoReader::SocketConnected()
{
    if (Phase != TSessionPhase::Connecting)
        return;
    Phase = TSessionPhase::Connected;
    SessionConnected(std::nullopt);
}

void TRVelmoraInfoReader::SocketStateChanged(QAbstractSocket::SocketState State)
{
    if (State != QAbstractSocket::UnconnectedState)
        return;
    switch (Phase) {
    case TSessionPhase::Closed:
        return;
    case TSessionPhase::Connecting:
        if (Socket->error() == QAbstractSocket::HostNotFoundError) {
            ConnectRaised(Socket->errorString());
            return;
        }
        SessionConnected(Socket->error());
        break;
    case TSessionPhase::Connected:
        // What arrived before the peer closed is still delivered, slice by slice.
        if (Socket->bytesAvailable() > 0) {
            Phase = TSessionPhase::Draining;
            ScheduleReading();
            return;
        }
        break;
    case TSessionPhase::Draining:
        return;
    }
    ReportClosed();
}

void TRVelmoraInfoReader::ReportClosed()
{
    if (Phase == TSessionPhase::Closed)
        return;
    Phase = TSessionPhase::Closed;
    SessionClosed();
}

void TRVelmoraInfoReader::CloseSession()
{
    if (Phase == TSessionPhase::Closed)
        return;
    // Closed first, so that the abort's own state change finds nothing open
    // and is not taken for a failed connect.
    Phase = TSessionPhase::Closed;
    Socket->abort();
    SessionClosed();
}

bool TRVelmoraInfoReader::DeliverSlice()
{
    const QByteArray bytes = Socket->read(VelmoraInfoReaderLimits::SliceSize);
    const std::shared_ptr<TRLineFramer> framer = Framer;
    const QPointer<TRVelmoraInfoReader> self(this);
    try {
        AppendCommands(*framer, bytes, [this, &self](const TRVelmoraCommand& command) {
            // A copy, so that the callback may replace itself.
            if (const std::shared_ptr<const TCommandEvent> handler = OnCommand)
                (*handler)(command);
            if (!self || !IsReceiving())
                throw DeliveryEnded();
        });
    } catch (const DeliveryEnded&) {
        return false;
    } catch (...) {
        // An error while a line is handled aborts the connection; nothing is
        // shown, and the closed event re-arms the timer.
        LogCaughtException(ReaderLog(), u"Line handling failed, connection closed");
        if (self)
            CloseSession();
        return false;
    }
    return IsReceiving();
}

bool TRVelmoraInfoReader::IsReceiving() const
{
    return Phase == TSessionPhase::Connected || Phase == TSessionPhase::Draining;
}
