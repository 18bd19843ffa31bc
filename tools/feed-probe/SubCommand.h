#pragma once

#include <QStringList>
#include <QStringView>

// One mode of the tool: its name, its synopsis, and the function that runs it
// with the arguments behind the name and returns the exit code. A mode writes
// its result to stdout and its complaints to stderr.
struct SubCommand
{
    QStringView Name;
    QStringView Synopsis;
    int (*Run)(const QStringList& Arguments);
};

// Writes "feed-probe: " and the message to stderr.
void Complain(const QString& Message);
