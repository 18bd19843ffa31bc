#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Readers for the fields of the discovery answer. Positions are 1-based.

// The signed 32-bit value of the four bytes at Pos .. Pos + 3, least significant
// first. Size is not used. When those four bytes do not all lie inside S the
// result is 0: nothing is read outside S.
qint32 GetLongFromString(QByteArrayView S, int Size, int Pos);

// The bytes of S at positions Pos .. Pos + Count - 1, leaving out any position
// outside S: cut short at the end, empty past the end or for Count <= 0.
QByteArray GetStringFromString(QByteArrayView S, int Count, int Pos);
