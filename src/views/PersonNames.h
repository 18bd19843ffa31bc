#pragma once

#include <QString>

// A person's full name for display: the parts that are not empty, joined by
// single blanks. Blanks inside a part stay as they are.
QString JoinName(const QString& First, const QString& Middle, const QString& Last);
