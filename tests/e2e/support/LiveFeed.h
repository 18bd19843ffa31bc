#pragma once

#include <QObject>

class QTcpSocket;

// The running race as a timing computer sends it: one line each second on
// Peer, so that the feed stays live and every second brings a publication.
class LiveFeed : public QObject
{
public:
    explicit LiveFeed(QTcpSocket* Peer);

private:
    QTcpSocket* peer;
    int second = 0;
};
