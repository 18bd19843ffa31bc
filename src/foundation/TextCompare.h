#pragma once

#include <QStringView>

// ASCII letters compare without regard to case, every other character by its
// code; a shorter text that is a prefix of the other comes first.
int CompareText(QStringView a, QStringView b);

inline bool SameCompareText(QStringView a, QStringView b)
{
    return CompareText(a, b) == 0;
}

// Equal without regard to case, by Unicode case folding, the same in every
// locale.
bool IsSameText(QStringView a, QStringView b);
