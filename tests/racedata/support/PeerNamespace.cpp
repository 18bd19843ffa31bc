/*
 * Gives tests a second network namespace. A child process runs sleep under unshare -n. The
 * constructor waits until that process's /proc namespace link differs from this process's, then
 * brings the namespace's loopback up with nsenter. Only after that does it record the pid that
 * Started, Ip and Listen depend on. Each external command has a ten-second limit and forwards its
 * error output.
 */
#include "support/PeerNamespace.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QThread>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {
constexpr int CommandMs = 10000;

QString NamespaceOf(const QString& Task)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/ns/net").arg(Task));
}

bool Succeeds(const QString& Program, const QStringList& Arguments)
{
    QProcess command;
    command.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    command.start(Program, Arguments);
    return command.waitForFinished(CommandMs) && command.exitStatus() == QProcess::NormalExit &&
           command.exitCode() == 0;
}

// Opens the network namespace of /proc/Task; -1 when it cannot.
int OpenNamespace(const QString& Task)
{
    return ::open(QFile::encodeName(QStringLiteral("/proc/%1/ns/net").arg(Task)).constData(),
                  O_RDONLY | O_CLOEXEC);
}
} // namespace

PeerNamespace::PeerNamespace()
{
    holder.start(QStringLiteral("unshare"),
                 {QStringLiteral("-n"), QStringLiteral("sleep"), QStringLiteral("infinity")});
    // If the child never starts, pid stays 0 and Started reports false.
    if (!holder.waitForStarted(CommandMs))
        return;
    // unshare runs sleep once the namespace stands; the pid is sleep's then.
    const QString task = QString::number(holder.processId());
    const QString here = NamespaceOf(QStringLiteral("self"));
    const QDeadlineTimer deadline(CommandMs);
    // Polls every 5 ms until the child's namespace link differs from ours or the deadline passes.
    while (NamespaceOf(task) == here && !deadline.hasExpired())
        QThread::msleep(5);
    if (NamespaceOf(task) != here &&
        Succeeds(QStringLiteral("nsenter"),
                 {QStringLiteral("-t"), task, QStringLiteral("-n"), QStringLiteral("ip"),
                  QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                  QStringLiteral("up")}))
        pid = holder.processId();
}

PeerNamespace::~PeerNamespace()
{
    holder.kill();
    holder.waitForFinished(CommandMs);
}

bool PeerNamespace::Ip(const QStringList& Arguments) const
{
    return Started() && Succeeds(QStringLiteral("nsenter"),
                                 QStringList{QStringLiteral("-t"), QString::number(pid),
                                             QStringLiteral("-n"), QStringLiteral("ip")} +
                                     Arguments);
}

// The socket is made in the namespace that the calling thread is in, and stays
// there when the thread goes back.
bool PeerNamespace::Listen(QTcpServer& Server, const QHostAddress& Address, quint16 Port) const
{
    // The thread's own namespace is opened first, so the thread can switch back after listening.
    const int here = OpenNamespace(QStringLiteral("thread-self"));
    const int there = Started() ? OpenNamespace(QString::number(pid)) : -1;
    bool listening = false;
    if (here >= 0 && there >= 0 && ::setns(there, CLONE_NEWNET) == 0) {
        listening = Server.listen(Address, Port);
        // Listening counts as success only if the thread also got back to its own namespace.
        listening = ::setns(here, CLONE_NEWNET) == 0 && listening;
    }
    // Closes each descriptor that opened, also on the failure paths.
    for (const int descriptor : {here, there}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return listening;
}

bool Ip(const QStringList& Arguments)
{
    return Succeeds(QStringLiteral("ip"), Arguments);
}
