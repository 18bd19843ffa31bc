#pragma once

#include <QByteArrayView>

#include <atomic>
#include <functional>
#include <thread>

// Plays the timing computer from a thread of its own: accepts one connection
// on 127.0.0.1 and sends what the producer gives, with blocking writes, until
// it gives nothing more; then closes the connection. The producer runs in the
// peer's thread and may wait there to pace what it sends.
class LoopbackPeer
{
public:
    using Producer = std::function<QByteArrayView()>;

    // Throws std::runtime_error when it cannot listen.
    explicit LoopbackPeer(Producer Next);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    quint16 Port() const { return port; }
    qint64 Sent() const { return sent; }

private:
    void Serve();

    int listener;
    quint16 port = 0;
    Producer next;
    std::atomic<qint64> sent = 0;
    std::thread worker;
};
