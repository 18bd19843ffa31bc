#include "LoopbackPeer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

LoopbackPeer::LoopbackPeer(Producer Next)
    : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    , next(std::move(Next))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, so the system picks a free port; getsockname writes the
    // chosen one back into address.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        throw std::runtime_error("the peer cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    worker = std::thread([this] { Serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    // Shutting the listener down makes an accept that is still waiting return with an error, so
    // Serve ends and join returns even when no client ever connected.
    shutdown(listener, SHUT_RDWR);
    worker.join();
    close(listener);
}

void LoopbackPeer::Serve()
{
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0)
        return;
    for (QByteArrayView chunk = next(); !chunk.isEmpty(); chunk = next()) {
        // send may take only part of what is left, so at moves forward by what went out until the
        // whole chunk is written.
        for (qsizetype at = 0; at < chunk.size();) {
            const ssize_t n =
                send(connection, chunk.data() + at, size_t(chunk.size() - at), MSG_NOSIGNAL);
            // With MSG_NOSIGNAL, a peer that has gone away gives a failed send instead of SIGPIPE;
            // any failed send ends serving.
            if (n <= 0) {
                close(connection);
                return;
            }
            at += n;
            sent += n;
        }
    }
    close(connection);
}
