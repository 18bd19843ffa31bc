/*
 * Two case-insensitive rules: CompareText folds only ASCII letters, while IsSameText uses Qt's
 * Unicode-aware comparison.
 */
#include "foundation/TextCompare.h"

#include <QString>

namespace {
char16_t UpperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}
} // namespace

int CompareText(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = UpperAscii(a[i].unicode());
        const char16_t y = UpperAscii(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When the common parts are equal, the shorter text comes first, so "AB" comes before "abc".
    return a.size() < b.size() ? -1 : 1;
}

bool IsSameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
