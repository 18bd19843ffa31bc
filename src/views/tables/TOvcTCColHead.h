#pragma once

#include <QStringList>

// The header row of a table: one heading per column position. The headings
// belong to the positions, not to the columns: a column moved by the user
// shows the heading of its new position.
struct TOvcTCColHead
{
    // Position i shows Headings[i]; a position without one shows its letter
    // ("A", "B", ... "AA") when ShowLetters is set, else its number.
    QStringList Headings;
    bool ShowLetters = true;
    // One switch for every column's heading.
    bool UseWordWrap = false;
};
