/*
 * Accumulates text up to a byte budget measured as UTF-8, taking whole characters only.
 */
#include "foundation/Utf8LimitedText.h"

Utf8LimitedText::Utf8LimitedText(qsizetype maxBytes)
    : maxBytes(maxBytes)
{
    text.reserve(32);
}

void Utf8LimitedText::Append(QStringView more)
{
    if (full)
        return;
    qsizetype taken = 0;
    while (taken < more.size()) {
        const char16_t u = more[taken].unicode();
        qsizetype units = 1;
        qsizetype size = 3; // also a lone surrogate, written as U+FFFD
        if (u < 0x80) {
            size = 1;
        } else if (u < 0x800) {
            size = 2;
        } else if (QChar::isHighSurrogate(u) && taken + 1 < more.size() &&
                   more[taken + 1].isLowSurrogate()) {
            units = 2;
            size = 4;
        }
        // The first character that does not fit sets full, and every later Append adds nothing;
        // with maxBytes 3, "aé€" keeps "aé", which is 3 bytes.
        if (bytes + size > maxBytes) {
            full = true;
            break;
        }
        bytes += size;
        taken += units;
    }
    text += more.first(taken);
}
