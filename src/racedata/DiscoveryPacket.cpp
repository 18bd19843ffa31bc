/*
 * Checks a discovery answer datagram and pulls the timing computer's name and address out of its
 * tag, length and value records. ReadDiscoveryAnswer rejects a datagram by size, start byte, check
 * value and type before WalkRecords reads past the header. The flags word picks lengths of one or
 * four bytes. The byte helpers read unsigned little-endian values at zero-based offsets without
 * bounds checks, so every caller keeps its offsets inside the datagram.
 */
#include "racedata/DiscoveryPacket.h"

#include "foundation/ByteReaders.h"
#include "foundation/Crc16.h"
#include "racedata/FeedText.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace {
constexpr quint16 AnswerType = 1;
constexpr quint8 StartByte = 0x8E;
constexpr qsizetype CheckOffset = 4;
constexpr quint16 LongLengthsFlag = 0x0001;
constexpr quint8 NameTag = 1;
constexpr quint8 AddressTag = 2;
constexpr qsizetype AddressSize = 4;

quint8 ByteAt(QByteArrayView datagram, qsizetype offset)
{
    return static_cast<quint8>(datagram[offset]);
}

quint16 WordAt(QByteArrayView datagram, qsizetype offset)
{
    // Low byte first: bytes 0x1B 0x00 give 27.
    return quint16(ByteAt(datagram, offset) + 256 * ByteAt(datagram, offset + 1));
}

bool HasValidCheck(QByteArrayView datagram)
{
    QByteArray cleared = datagram.toByteArray();
    // The check value is computed over the datagram with its own two bytes set to zero, then
    // compared with the bytes as received.
    cleared[CheckOffset] = 0;
    cleared[CheckOffset + 1] = 0;
    return CalcCrc16(cleared) == WordAt(datagram, CheckOffset);
}

QString AddressText(QByteArrayView datagram, qsizetype offset)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ByteAt(datagram, offset))
        .arg(ByteAt(datagram, offset + 1))
        .arg(ByteAt(datagram, offset + 2))
        .arg(ByteAt(datagram, offset + 3));
}

// The last byte is never a tag nor a length byte. Offsets are 64-bit, so a
// 4-byte length of up to 0xFFFFFFFF cannot wrap them.
TRDiscoveryAnswer WalkRecords(QByteArrayView datagram, qsizetype lengthSize)
{
    TRDiscoveryAnswer answer;
    const qsizetype last = datagram.size() - 1;
    qint64 offset = DiscoveryPacket::HeaderSize;
    while (offset < last) {
        const quint8 tag = ByteAt(datagram, offset);
        ++offset;
        // With one-byte lengths the length byte must lie before the last byte; with four-byte
        // lengths, all four must.
        if (offset + lengthSize - 1 >= last)
            break;
        const qint64 length = lengthSize == 1
                                  ? ByteAt(datagram, offset)
                                  : qint64(quint32(GetLongFromString(datagram, int(datagram.size()),
                                                                     int(offset + 1))));
        offset += lengthSize;
        const qint64 available = datagram.size() - offset;
        if (length > 0 && tag == NameTag)
            answer.Name = DecodeFeedLine(
                GetStringFromString(datagram, int(std::min(length, available)), int(offset + 1)));
        else if (length > 0 && tag == AddressTag && available >= AddressSize)
            answer.Address = AddressText(datagram, offset);
        // A length that reaches past the last byte pushes offset to or beyond last and ends the
        // loop.
        offset += length;
    }
    return answer;
}
} // namespace

std::optional<TRDiscoveryAnswer> ReadDiscoveryAnswer(QByteArrayView Datagram)
{
    // Positions handed to the byte readers are int.
    if (Datagram.size() < DiscoveryPacket::HeaderSize ||
        Datagram.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    if (ByteAt(Datagram, 0) != StartByte || !HasValidCheck(Datagram))
        return std::nullopt;
    // Byte 0 is the start byte, bytes 2 and 4 hold the total length and check value, and bytes 6
    // and 8 hold the flags and type.
    const quint16 flags = WordAt(Datagram, 6);
    if (WordAt(Datagram, 8) != AnswerType)
        return std::nullopt;
    return WalkRecords(Datagram, (flags & LongLengthsFlag) ? 4 : 1);
}
