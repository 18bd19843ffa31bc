#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The binary packets of the discovery exchange: 0x8E, 0x00, total length,
// check value, flags, type 1, then records of tag, length and value, then 0x8F.
// Numbers are little-endian.
namespace DiscoveryPacket {
inline constexpr qsizetype HeaderSize = 10;

// Asks for record tags 1 to 8, each with an empty value; the check value
// 0xC1A0 is already in place.
inline constexpr QByteArrayView Query{"\x8E\x00\x1B\x00\xA0\xC1\x00\x00\x01\x00"
                                      "\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00"
                                      "\x08\x00\x8F",
                                      27};
} // namespace DiscoveryPacket

// What a valid answer told about the timing computer; empty where it said nothing.
struct TRDiscoveryAnswer
{
    QString Name;
    QString Address;
};

// Validates an answer (start byte, check value, type) and walks its records.
// Nothing for a datagram that fails validation, including one shorter than
// the header. Never reads outside Datagram: a record whose length reaches past
// the end ends the walk, a name is cut at the end, and an address record with
// fewer than four bytes left is dropped.
std::optional<TRDiscoveryAnswer> ReadDiscoveryAnswer(QByteArrayView Datagram);
