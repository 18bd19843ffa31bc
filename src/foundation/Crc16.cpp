/*
 * Computes a table-driven 16-bit CRC with polynomial 0x1021, starting from 0xFFFF with no final
 * XOR. The 256-entry table is built at compile time and is also exposed through Crc16Table.
 */
#include "foundation/Crc16.h"

namespace {
constexpr quint16 Polynomial = 0x1021;

constexpr std::array<quint16, 256> BuildTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        // Each entry is byte i shifted through eight steps of the register, with the polynomial
        // XORed in whenever the top bit falls out.
        unsigned value = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? (value << 1) ^ Polynomial : value << 1;
        table[i] = quint16(value);
    }
    return table;
}

constexpr std::array<quint16, 256> Table = BuildTable();
} // namespace

const std::array<quint16, 256>& Crc16Table()
{
    return Table;
}

quint16 CalcCrc16(QByteArrayView S)
{
    unsigned crc = 0xFFFF;
    for (const char b : S)
        crc = (Table[crc >> 8] ^ (crc << 8) ^ quint8(b)) & 0xFFFF;
    return quint16(crc);
}
