#pragma once

#include <QObject>
#include <QString>

class QTcpSocket;

// The running race as a timing computer sends it: one line each second on
// Peer, so that the feed stays live and every second brings a publication.
class LiveFeed : public QObject
{
public:
    // Flag is the flag state that every line carries.
    explicit LiveFeed(QTcpSocket* Peer, QString Flag = QStringLiteral("Green"));

private:
    QTcpSocket* peer;
    const QString flag;
    int second = 0;
};
