#pragma once

#include <QByteArrayView>

#include <array>

// The check value of the discovery packets: polynomial 0x1021, start 0xFFFF,
// most significant bit first, with each data byte xored in after the table step.
quint16 CalcCrc16(QByteArrayView S);

// The 256-entry table behind CalcCrc16, built once at compile time.
const std::array<quint16, 256>& Crc16Table();
