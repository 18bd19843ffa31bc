#include "racedata/TRVelmoraInfoReader.h"

#include "foundation/TRLogClient.h"
#include "foundation/TTT_ThreadedTimer.h"
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"
#include "racedata/LineCommands.h"

#include <QNetworkProxy>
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
// of the read timer after readyRead. An error that leaves one of these
// handlers is shown once the handler has returned.
namespace {
TRLogClient& ReaderLog()
{
    static TRLogClient log(QStringLiteral("VelmoraInfoReader"));
    return log;
}

const QString FallbackAddress = QStringLiteral("127.0.0.1");
} // namespace

TRVelmoraInfoReader::TRVelmoraInfoReader(const TRVelmoraInfoReaderOptions& Options)
    : FeedPort(Options.FeedPort)
    , DiscoveryGrace(Options.DiscoveryGrace)
    , KeepAlive(Options.KeepAlive)
{
    StartTime = GetCurrentMicroseconds();
    Finder = std::make_unique<TRFindTollux>(Options.DiscoveryGroup, Options.DiscoveryPort,
                                            Options.DiscoveryInterval);
    Finder->SetOnFound(
        [this](TRFindTollux* Sender, const QString& FoundAt) { FinderFound(Sender, FoundAt); });
    Timer = std::make_unique<TTT_ThreadedTimer>();
    Timer->SetInterval(Options.CheckInterval);
    Timer->OnTimer = [this](TTT_ThreadedTimer*) { CheckConnection(); };

    Socket = std::make_unique<QTcpSocket>();
    Socket->setProxy(QNetworkProxy::NoProxy);
    Socket->setReadBufferSize(VelmoraInfoReaderLimits::ReadBufferSize);
    // Errors stop at each handler's edge and are shown, as any event handler's,
    // but not before the socket's signal has returned.
    connect(Socket.get(), &QTcpSocket::connected, this,
            [this] { RunHandler([this] { SocketConnected(); }, ShowExceptionLater); });
    connect(Socket.get(), &QTcpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState State) {
                RunHandler([this, State] { SocketStateChanged(State); }, ShowExceptionLater);
            });
    connect(Socket.get(), &QTcpSocket::readyRead, this, &TRVelmoraInfoReader::ScheduleReading);

    ReadTurn = std::make_unique<QTimer>();
    ReadTurn->setSingleShot(true);
    ReadTurn->setInterval(0);
    connect(ReadTurn.get(), &QTimer::timeout, this,
            [this] { RunHandler([this] { DataAvailable(); }, ShowExceptionLater); });
}

TRVelmoraInfoReader::~TRVelmoraInfoReader()
{
    Finder.reset();
    Timer.reset();
    disconnect(Socket.get(), nullptr, this, nullptr);
    Socket->abort();
}

void TRVelmoraInfoReader::Start()
{
    Timer->SetEnabled(true);
    CheckConnection();
}

void TRVelmoraInfoReader::SetOnCommand(TCommandEvent Handler)
{
    OnCommand = std::move(Handler);
}

bool TRVelmoraInfoReader::IsConnected() const
{
    return Socket && Socket->state() == QAbstractSocket::ConnectedState;
}

qint64 TRVelmoraInfoReader::GetPendingBytes() const
{
    return Socket->bytesAvailable() + Framer.PendingSize();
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
    if (Phase != TSessionPhase::Closed)
        return;
    if (Address.isEmpty() && FoundAddress.isEmpty() &&
        GetCurrentMicroseconds() - StartTime <= DiscoveryGrace)
        return;
    const auto [source, address] = NextAttempt();
    Connect(source, address);
}

// A failed attempt clears the address it used. One that had connected in this
// run is kept apart and tried again once the discovered address (if any) and
// "127.0.0.1" have had their turn since it last failed.
std::pair<TRVelmoraInfoReader::TAddressSource, QString> TRVelmoraInfoReader::NextAttempt() const
{
    if (!Address.isEmpty())
        return {TAddressSource::User, Address};
    if (!ConnectedAddress.isEmpty()) {
        if (AttemptSource == TAddressSource::Fallback)
            return {TAddressSource::Remembered, ConnectedAddress};
        if (AttemptSource == TAddressSource::Discovery)
            return {TAddressSource::Fallback, FallbackAddress};
    }
    if (!FoundAddress.isEmpty())
        return {TAddressSource::Discovery, FoundAddress};
    return {TAddressSource::Fallback, FallbackAddress};
}

void TRVelmoraInfoReader::Connect(TAddressSource Source, const QString& RemoteAddress)
{
    AttemptSource = Source;
    AttemptAddress = RemoteAddress;
    // A line left unfinished by the last connection is not continued.
    Framer.Reset();
    Phase = TSessionPhase::Connecting;
    Q_EMIT Connecting(RemoteAddress, Source);
    Socket->connectToHost(RemoteAddress, FeedPort, QIODevice::ReadOnly,
                          QAbstractSocket::IPv4Protocol);
}

void TRVelmoraInfoReader::ConnectRaised(const QString& Reason)
{
    // Nothing was opened, so there is neither a connected nor a closed event;
    // the timer is still on and tries the next source.
    Phase = TSessionPhase::Closed;
    switch (AttemptSource) {
    case TAddressSource::User:
        Address.clear();
        throw Exception(QStringLiteral("Could not connect to the computer with address \"%1\".")
                            .arg(AttemptAddress));
    case TAddressSource::Discovery:
        // Discovery may have reported another address while the name was looked up.
        if (FoundAddress == AttemptAddress)
            FoundAddress.clear();
        throw Exception(QStringLiteral("Connect to %1 failed because: %2\r\rAddress was cleared.")
                            .arg(AttemptAddress, Reason));
    case TAddressSource::Fallback:
    case TAddressSource::Remembered:
        break;
    }
}

void TRVelmoraInfoReader::SessionConnected(std::optional<QAbstractSocket::SocketError> Error)
{
    Timer->SetEnabled(false);
    if (!Error) {
        Address = AttemptAddress;
        ConnectedAddress = AttemptAddress;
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
    if (!SetTcpKeepAlive(Socket->socketDescriptor(), KeepAlive))
        ReaderLog().LogFmt(LogLevel::Error, u"Keep-alive refused: %s", qt_error_string());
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
    try {
        // The lines behind one whose handling ended the connection belong to
        // no connection any more.
        AppendCommands(Framer, bytes, [this](const TRVelmoraCommand& command) {
            if (OnCommand)
                OnCommand(command);
            return IsReceiving();
        });
    } catch (...) {
        // An error while a line is handled aborts the connection; nothing is
        // shown, and the closed event re-arms the timer.
        LogCaughtException(ReaderLog(), u"Line handling failed, connection closed");
        CloseSession();
        return false;
    }
    return IsReceiving();
}

bool TRVelmoraInfoReader::IsReceiving() const
{
    return Phase == TSessionPhase::Connected || Phase == TSessionPhase::Draining;
}
