#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Cutting texts into fields at delimiter characters. Each character of Delims is
// a delimiter, and their order matters: a field ends at the first occurrence of
// the first delimiter, in Delims order, that occurs in the rest of the text at
// all, which need not be the leftmost delimiter. Field numbers are 1-based and
// have no upper limit.

// The 1-based position in S of the first occurrence of the first character of
// Delims that occurs in S; 0 when none does or Delims is empty.
int PosOfAnyChar(QStringView Delims, QStringView S);

// Field N of S; empty when S has fewer than N fields or N < 1.
QString GetField(QStringView S, QStringView Delims, int N);

// 0 for an empty S, otherwise one more than the number of delimiter characters in S.
int CountFields(QStringView S, QStringView Delims);

// Fills List with fields 1 .. CountFields(S, Delims). With StopAtEmpty the first
// empty field ends the list and is not added.
void SplitToStrings(QStringView S, QStringList& List, QStringView Delims, bool StopAtEmpty);
