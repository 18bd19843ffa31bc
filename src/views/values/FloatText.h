#pragma once

#include <QString>

// Numbers as the value views show them, with "." whatever the locale. An
// infinite or NaN value gives the empty text.

// Fixed-point with Decimals decimals (0 to 18).
QString FixedFloatText(long double Value, int Decimals);

// At most 15 significant digits without trailing zeros; an exponent only for
// very large or very small values.
QString GeneralFloatText(long double Value);
