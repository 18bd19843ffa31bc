#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <type_traits>

// Cuts a received byte stream into lines at CR LF, the CR LF kept on each line.
// A line is handed out only when its CR LF arrives before more than LineLimit
// bytes have been collected; otherwise the collected bytes are dropped as soon
// as they exceed the limit and collecting starts anew, so a flood without
// CR LF never holds more than LineLimit bytes. The lines do not depend on how
// the stream is cut into chunks. Bytes behind the last CR LF stay pending.
class TRLineFramer
{
public:
    static constexpr qsizetype LineLimit = 65536;

    // Hands every line that Bytes completes to onLine(QByteArrayView), in order.
    // The view is valid only during the call. onLine returns nothing, or a
    // bool: false when it wants no more lines. When onLine says so or raises
    // (the error passes on), the framer starts over as on a new stream: the
    // pending bytes and the rest of Bytes, lines not yet handed out included,
    // are dropped.
    template <typename OnLine>
    void Append(QByteArrayView Bytes, OnLine&& onLine)
    {
        try {
            QByteArrayView line;
            while (NextLine(Bytes, line)) {
                if constexpr (std::is_void_v<std::invoke_result_t<OnLine&, QByteArrayView>>) {
                    onLine(line);
                } else if (!onLine(line)) {
                    Reset();
                    return;
                }
            }
        } catch (...) {
            Reset();
            throw;
        }
    }

    // Drops the pending bytes, as for a new connection.
    void Reset();
    // The bytes collected towards the next line.
    qsizetype PendingSize() const { return pendingHandedOut ? 0 : pending.size(); }

private:
    // Takes the next complete line from rest (joined to the pending bytes) and
    // advances rest behind it; false, with rest used up, when no line is complete.
    bool NextLine(QByteArrayView& rest, QByteArrayView& line);
    // Index behind the first CR LF that ends in window, whose CR may be the last
    // pending byte; -1 when there is none.
    qsizetype FindLineEnd(QByteArrayView window) const;

    QByteArray pending;
    // The last line handed out was pending itself; it is cleared on the next call.
    bool pendingHandedOut = false;
};
