#pragma once

#include <QByteArray>

// Parts of the feed lines that the benchmarks write.

// A duration or time of day in microseconds as "hh:mm:ss.zzz".
QByteArray FeedTimeText(qint64 Microseconds);
// Text in double quotes.
QByteArray Quoted(const QByteArray& Text);
