/*
 * Reads little-endian integers and runs of bytes at 1-based positions in a byte view, never
 * reading outside it.
 */
#include "foundation/ByteReaders.h"

#include <QtEndian>

#include <algorithm>

qint32 GetLongFromString(QByteArrayView S, int Size, int Pos)
{
    Q_UNUSED(Size);
    constexpr qint64 LongSize = 4;
    // For a 6-byte S, Pos 3 reads bytes 3 to 6, while Pos 4 would need byte 7 and so gives 0.
    if (Pos < 1 || qint64(Pos) - 1 + LongSize > S.size())
        return 0;
    return qFromLittleEndian<qint32>(S.data() + (Pos - 1));
}

QByteArray GetStringFromString(QByteArrayView S, int Count, int Pos)
{
    // 64-bit bounds so that no Pos and Count overflow.
    const qint64 first = std::max<qint64>(Pos, 1);
    // Pos 5 and Count 10 on 8 bytes give first 5 and last min(14, 8) = 8, so bytes 5 to 8 are
    // returned.
    const qint64 last = std::min<qint64>(qint64(Pos) + Count - 1, S.size());
    if (first > last)
        return {};
    return S.sliced(first - 1, last - first + 1).toByteArray();
}
