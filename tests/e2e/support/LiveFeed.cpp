/*
 * Writes a timing line to Peer every second from a timer that the object owns, so the lines stop
 * once the object is destroyed.
 */
#include "support/LiveFeed.h"

#include <QTcpSocket>
#include <QTimer>

LiveFeed::LiveFeed(QTcpSocket* Peer, QString Flag)
    : peer(Peer)
    , flag(std::move(Flag))
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        ++second;
        // At second 61 the line carries "00:12:00" (13 - 1), then "12:03:01" (2 + 1 minutes, 1
        // second), then Flag.
        peer->write(QStringLiteral("$F,11,\"00:%1:00\",\"12:%2:%3\",\"00:02:00\",\"%4\"\r\n")
                        .arg(13 - second / 60, 2, 10, QLatin1Char('0'))
                        .arg(2 + second / 60, 2, 10, QLatin1Char('0'))
                        .arg(second % 60, 2, 10, QLatin1Char('0'))
                        .arg(flag)
                        .toLatin1());
    });
    timer->start(1000);
}
