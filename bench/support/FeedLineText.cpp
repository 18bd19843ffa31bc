/*
 * Formats feed-line pieces: a microsecond count as zero-padded hh:mm:ss.zzz truncated to
 * milliseconds, and text in double quotes.
 */
#include "FeedLineText.h"

#include <QString>

QByteArray FeedTimeText(qint64 Microseconds)
{
    const qint64 ms = Microseconds / 1000;
    return QString::asprintf("%02lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60,
                             ms / 1000 % 60, ms % 1000)
        .toLatin1();
}

QByteArray Quoted(const QByteArray& Text)
{
    return '"' + Text + '"';
}
