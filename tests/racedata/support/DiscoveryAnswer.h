#pragma once

#include "foundation/Crc16.h"

#include <QByteArray>

#include <QtEndian>

// Discovery datagrams for tests.

// The query as it must go on the wire, written out here rather than taken from
// the code, so that a wrong constant shows.
inline const QByteArray QueryBytes = QByteArray::fromHex("8e001b00a0c100000100"
                                                         "01000200030004000500060007000800"
                                                         "8f");

// Writes the check value of a whole datagram into bytes 4 and 5.
inline QByteArray Sealed(QByteArray datagram)
{
    datagram[4] = 0;
    datagram[5] = 0;
    const quint16 check = CalcCrc16(datagram);
    datagram[4] = char(check & 0xFF);
    datagram[5] = char(check >> 8);
    return datagram;
}

// A sealed datagram: start byte, total length, flags, type, the records given
// in hexadecimal and the end byte.
inline QByteArray DiscoveryAnswer(const QByteArray& recordsHex, quint16 flags = 0, quint16 type = 1)
{
    const QByteArray records = QByteArray::fromHex(recordsHex);
    QByteArray datagram(10, '\0');
    datagram[0] = char(0x8E);
    qToLittleEndian<quint16>(quint16(records.size() + 11), datagram.data() + 2);
    qToLittleEndian<quint16>(flags, datagram.data() + 6);
    qToLittleEndian<quint16>(type, datagram.data() + 8);
    return Sealed(datagram + records + char(0x8F));
}
