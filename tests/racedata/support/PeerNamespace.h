#pragma once

#include <QProcess>
#include <QStringList>

class QHostAddress;
class QTcpServer;

// A second host for tests that need one: a network namespace of its own,
// held by a sleeping process, which ends with the object. Needs the rights to
// make network namespaces and links (root, or root of a user namespace).
class PeerNamespace
{
public:
    PeerNamespace();
    ~PeerNamespace();
    PeerNamespace(const PeerNamespace&) = delete;
    PeerNamespace& operator=(const PeerNamespace&) = delete;

    bool Started() const { return pid > 0; }
    qint64 Pid() const { return pid; }

    // Runs "ip Arguments" inside the namespace; false when it fails.
    bool Ip(const QStringList& Arguments) const;
    // Server listens on Address:Port inside the namespace; the connections
    // it takes are the namespace's too.
    bool Listen(QTcpServer& Server, const QHostAddress& Address, quint16 Port) const;

private:
    QProcess holder;
    qint64 pid = 0;
};

// Runs "ip Arguments" in this thread's namespace; false when it fails.
bool Ip(const QStringList& Arguments);
