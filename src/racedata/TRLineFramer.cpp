#include "racedata/TRLineFramer.h"

#include <algorithm>

void TRLineFramer::Reset()
{
    pending.resize(0);
    pendingHandedOut = false;
}

bool TRLineFramer::NextLine(QByteArrayView& rest, QByteArrayView& line)
{
    if (pendingHandedOut)
        Reset();
    while (!rest.isEmpty()) {
        // A line may reach LineLimit + 1 bytes: its CR LF completes it in time
        // when the CR was still within the limit.
        const qsizetype room = LineLimit + 1 - pending.size();
        const QByteArrayView window = rest.first(std::min(room, rest.size()));
        const qsizetype end = FindLineEnd(window);
        if (end >= 0) {
            if (pending.isEmpty()) {
                line = rest.first(end);
            } else {
                pending.append(rest.first(end));
                line = pending;
                pendingHandedOut = true;
            }
            rest = rest.sliced(end);
            return true;
        }
        if (window.size() < room) {
            pending.append(rest);
            rest = {};
            return false;
        }
        // Over the limit without CR LF. A CR at the cut is kept, so that its LF
        // still ends a (broken) line instead of swallowing the next good one.
        const bool keepCr = window.back() == '\r';
        pending.resize(0);
        if (keepCr)
            pending.append('\r');
        rest = rest.sliced(window.size());
    }
    return false;
}

qsizetype TRLineFramer::FindLineEnd(QByteArrayView window) const
{
    for (qsizetype lf = window.indexOf('\n'); lf >= 0; lf = window.indexOf('\n', lf + 1)) {
        const bool crBefore = lf > 0 ? window[lf - 1] == '\r' : pending.endsWith('\r');
        if (crBefore)
            return lf + 1;
    }
    return -1;
}
