#pragma once

#include <QStringView>

// Reads a whole text as a 32-bit integer: leading blanks, an optional sign, then
// decimal digits or hexadecimal digits behind "$", "x", "X", "0x" or "0X".
// Anything else, a trailing character included, or a value that does not fit
// gives Default. Hexadecimal takes up to eight digits, read as the 32-bit
// pattern (so "$FFFFFFFF" is -1).
int TextToIntDef(QStringView text, int Default);
