#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

class QUdpSocket;
class TTT_ThreadedTimer;

namespace FindTolluxDefaults {
inline constexpr QStringView Group = u"239.254.1.2";
inline constexpr quint16 Port = 51604;
inline constexpr unsigned QueryInterval = 5000; // ms
} // namespace FindTolluxDefaults

// Finds the timing computer on the local network: sends the discovery query to
// a multicast group at creation and then at every interval, and reports the
// address of each answer that carries one. When the discovery port is already
// held on this computer, the timing software is taken to run here: the finder
// is Local, sends nothing and reports "127.0.0.1" once a handler is set.
//
// Main thread only. After destruction nothing is sent and nothing handled; the
// finder may be destroyed from inside its OnFound handler. An error raised by
// that handler for a received answer is shown as a message once the finder's
// own handler has returned.
class TRFindTollux : public QObject
{
    Q_OBJECT
public:
    using TFoundEvent = std::function<void(TRFindTollux* Sender, const QString& Address)>;

    // Raises Exception when the sender cannot be set up. A first query that
    // cannot be sent (no route to the group yet) is tried again by the timer. A listener that
    // cannot be opened (the port is held, or no interface takes the group) makes the finder Local.
    explicit TRFindTollux(
        const QHostAddress& Group = QHostAddress(FindTolluxDefaults::Group.toString()),
        quint16 Port = FindTolluxDefaults::Port,
        unsigned QueryInterval = FindTolluxDefaults::QueryInterval);
    ~TRFindTollux() override;
    TRFindTollux(const TRFindTollux&) = delete;
    TRFindTollux& operator=(const TRFindTollux&) = delete;

    void SetOnFound(TFoundEvent Handler);
    // Raises Exception when the query cannot be sent.
    void SendQuery();
    void DataAvailable();
    void ProcessPacket(QByteArrayView Datagram);
    void ClearInfo();

    bool IsLocal() const { return Local; }
    const QString& GetName() const { return Name; }
    const QString& GetAddress() const { return Address; }

private:
    bool OpenListener(const QHostAddress& group, quint16 port);
    void OpenSender();

    bool Local = false;
    bool Sending = false;
    QString Name;
    QString Address;
    std::unique_ptr<TTT_ThreadedTimer> Timer;
    std::unique_ptr<QUdpSocket> Sender;
    QHostAddress QueryGroup;
    quint16 QueryPort = 0;
    std::unique_ptr<QUdpSocket> Listener;
    TFoundEvent OnFound;
    // Set while DataAvailable runs, so that a destruction from inside OnFound
    // leaves the listener to the event loop instead of deleting it mid-signal.
    bool Receiving = false;
};
