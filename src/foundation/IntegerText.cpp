/*
 * Parses a signed 32-bit integer by hand, checking every character and the running magnitude, so
 * that any bad input gives Default rather than a partial value.
 */
#include "foundation/IntegerText.h"

#include <cstdint>
#include <limits>

namespace {
int DigitValue(char16_t c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    // Hex letters have values above 9, so in base 10 they also give -1.
    return value < base ? value : -1;
}
} // namespace

int TextToIntDef(QStringView text, int Default)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    const QStringView rest = text.mid(i);
    // The prefix comes after the sign, so "-$10" is -16.
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X')) {
        base = 16;
        i += 1;
    } else if (rest.startsWith(u"0x") || rest.startsWith(u"0X")) {
        base = 16;
        i += 2;
    }
    // Empty text, blanks only, or a lone sign or prefix has no digit and gives Default.
    if (i >= text.size())
        return Default;

    // Decimal allows one more in magnitude for the negative end; hexadecimal
    // takes the whole unsigned 32-bit pattern.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull
                   : std::uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i].unicode(), base);
        if (digit < 0)
            return Default;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps magnitude at most limit * 16 + 15, far below 64-bit
        // overflow.
        if (magnitude > limit)
            return Default;
    }
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    // Negating in unsigned gives two's complement: "-2147483648" has magnitude 2^31 and becomes
    // the smallest int, and "-$1" becomes -1.
    const auto value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    return value;
}
