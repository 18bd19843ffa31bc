/*
 * Formats long double values as locale-free text through std::to_chars into a buffer sized for the
 * worst case. The fixed and general forms share one helper that gives empty text for a non-finite
 * value or a failed conversion.
 */
#include "views/values/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
constexpr int MostDecimals = 18;
constexpr int GeneralDigits = 15;

QString ToText(long double Value, std::size_t MostChars, std::chars_format Format, int Precision)
{
    if (!std::isfinite(Value))
        return {};
    // If the text would not fit in MostChars, to_chars reports an error and the empty text
    // results.
    std::string text(MostChars, '\0');
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), Value, Format, Precision);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(text.data(), end - text.data());
}
} // namespace

QString FixedFloatText(long double Value, int Decimals)
{
    // A Decimals value outside 0 to 18 moves to the nearer bound: -3 gives 0 and 25 gives 18.
    const int decimals = std::clamp(Decimals, 0, MostDecimals);
    // Every digit of the largest value, sign, point and decimals.
    const std::size_t mostChars = std::numeric_limits<long double>::max_exponent10 + decimals + 4;
    return ToText(Value, mostChars, std::chars_format::fixed, decimals);
}

QString GeneralFloatText(long double Value)
{
    // 32 characters hold a sign, 15 digits, a point and an exponent.
    return ToText(Value, 32, std::chars_format::general, GeneralDigits);
}
