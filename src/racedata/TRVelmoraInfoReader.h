#pragma once

#include "foundation/MicroTime.h"
#include "platform/TTcpKeepAlive.h"
#include "racedata/TRFindTollux.h"
#include "racedata/TRLineFramer.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTcpSocket;
class QTimer;
class TRVelmoraCommand;
class TTT_ThreadedTimer;

namespace VelmoraInfoReaderDefaults {
inline constexpr quint16 FeedPort = 50000;
inline constexpr unsigned CheckInterval = 10000;            // ms
inline constexpr TMicroTime DiscoveryGrace = 5 * 1'000'000; // µs
// A timing computer that vanished without closing the connection is left
// within about 25 s; the system's own default would wait two hours.
inline constexpr TTcpKeepAlive KeepAlive{std::chrono::seconds(10), std::chrono::seconds(5), 3};
} // namespace VelmoraInfoReaderDefaults

namespace VelmoraInfoReaderLimits {
// The socket stops reading from the system at this size, so a peer that sends
// faster than the lines are handled is held back by TCP.
inline constexpr qint64 ReadBufferSize = 1024 * 1024;
// Bytes handled per turn of the event loop, so that timers and paints get
// theirs during a flood.
inline constexpr qint64 SliceSize = 64 * 1024;
} // namespace VelmoraInfoReaderLimits

// Ports and intervals of a reader; tests shorten them, the program keeps the defaults.
struct TRVelmoraInfoReaderOptions
{
    quint16 FeedPort = VelmoraInfoReaderDefaults::FeedPort;
    unsigned CheckInterval = VelmoraInfoReaderDefaults::CheckInterval;
    TMicroTime DiscoveryGrace = VelmoraInfoReaderDefaults::DiscoveryGrace;
    TTcpKeepAlive KeepAlive = VelmoraInfoReaderDefaults::KeepAlive;
    QHostAddress DiscoveryGroup = QHostAddress(FindTolluxDefaults::Group.toString());
    quint16 DiscoveryPort = FindTolluxDefaults::Port;
    unsigned DiscoveryInterval = FindTolluxDefaults::QueryInterval;
};

// Keeps one TCP connection to the timing computer's feed and hands every line
// received on it, as a line command, to the command callback. The address
// comes from, in this order: the one set by the user or last connected to, the
// one discovery reported, "127.0.0.1". While the connection is closed a timer
// tries again at every interval. An address that connected in this run and
// then failed comes round again after the other two, so that a timing computer
// that restarts is found again even where discovery does not answer.
//
// The reader only receives. The system probes a quiet connection (TCP
// keep-alive, which carries no data), so that a peer that vanished without
// closing it is noticed and the reader connects again.
//
// Main thread only. A failed connect, and an error that reaches the edge of
// one of its handlers, are shown once that handler has returned: no message
// box runs its own event loop inside the reader, so nothing enters it again
// while it runs. Neither the command callback nor the slots of its signals
// may destroy the reader, and the callback may not replace itself.
class TRVelmoraInfoReader : public QObject
{
    Q_OBJECT
public:
    // Where the address of a connection attempt came from: set by the user or
    // last connected to, reported by discovery, "127.0.0.1" as the last resort,
    // or connected to earlier in this run and tried again after a failure.
    enum class TAddressSource { User, Discovery, Fallback, Remembered };
    // The command lives only for the call.
    using TCommandEvent = std::function<void(const TRVelmoraCommand& Command)>;

    // Raises Exception when discovery cannot set up its sockets. Nothing
    // connects before Start.
    explicit TRVelmoraInfoReader(const TRVelmoraInfoReaderOptions& Options = {});
    ~TRVelmoraInfoReader() override;
    TRVelmoraInfoReader(const TRVelmoraInfoReader&) = delete;
    TRVelmoraInfoReader& operator=(const TRVelmoraInfoReader&) = delete;

    // Enables the timer and checks the connection at once.
    void Start();
    // An empty handler stops the delivery of commands.
    void SetOnCommand(TCommandEvent Handler);
    bool IsConnected() const;
    const QString& GetAddress() const { return Address; }
    // A different address ends the present connection (or connection attempt);
    // the next check connects to it. The same address changes nothing.
    void SetAddress(const QString& Value);
    const QString& GetFoundAddress() const { return FoundAddress; }
    // Received bytes not yet handed out as lines: what a flood costs.
    qint64 GetPendingBytes() const;

    // Stores the address for the next check; does not connect.
    void FinderFound(TRFindTollux* Sender, const QString& FoundAt);
    // The timer's tick: connects when the connection is closed and an address is due.
    void CheckConnection();

Q_SIGNALS:
    // For observers; the reader itself does not need them.
    void Found(const QString& Name, const QString& FoundAt);
    void Connecting(const QString& RemoteAddress, TRVelmoraInfoReader::TAddressSource Source);
    void Connected(const QString& RemoteAddress);
    void Closed();

private:
    // Draining: the peer has closed, and the lines it sent before are still
    // being delivered; the closed event follows them.
    enum class TSessionPhase { Closed, Connecting, Connected, Draining };

    // The source and address of the next connection attempt.
    std::pair<TAddressSource, QString> NextAttempt() const;
    void Connect(TAddressSource Source, const QString& RemoteAddress);
    // An address that cannot be resolved: the connect counts as raising at
    // once. Clears the address used and raises Exception with the message for
    // it; the fallback and the remembered address fail silently.
    void ConnectRaised(const QString& Reason);
    void SessionConnected(std::optional<QAbstractSocket::SocketError> Error);
    void SessionClosed();
    void DataAvailable();
    void ScheduleReading();

    void SocketConnected();
    void SocketStateChanged(QAbstractSocket::SocketState State);
    // Reports the closed event once per connection attempt.
    void ReportClosed();
    // Aborts the connection or attempt at once; the closed event follows.
    void CloseSession();
    // Hands the lines of one slice of received bytes to the callback. False when
    // the connection ended meanwhile.
    bool DeliverSlice();
    bool IsReceiving() const;

    QString Address;
    TMicroTime StartTime = 0;
    QString FoundAddress;
    std::unique_ptr<TTT_ThreadedTimer> Timer;
    std::unique_ptr<QTcpSocket> Socket;
    TCommandEvent OnCommand;
    std::unique_ptr<TRFindTollux> Finder;

    // The last address that connected in this run; empty before the first.
    QString ConnectedAddress;
    const quint16 FeedPort;
    const TMicroTime DiscoveryGrace;
    const TTcpKeepAlive KeepAlive;
    TRLineFramer Framer;
    TSessionPhase Phase = TSessionPhase::Closed;
    TAddressSource AttemptSource = TAddressSource::Fallback;
    QString AttemptAddress;
    // Every slice of received bytes waits for its turn on this zero timer, so
    // that other zero timers and everything of higher priority (paints,
    // timers, socket events) run between slices.
    std::unique_ptr<QTimer> ReadTurn;
};
