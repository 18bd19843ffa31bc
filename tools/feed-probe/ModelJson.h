#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

class TRVelmoraInfo;

// What a probe run counted on the way to the model.
struct ProbeCounts
{
    qint64 Lines = 0;   // lines made into line commands
    qint64 Invalid = 0; // of those, lines that gave kind 0
};

// The model as one JSON object: counts, track, run, classes, competitors, the
// non-empty standing lines, the passing, the clocks, the best lap and the layout
// prefixes requested, in that order. Times are whole microseconds.
QByteArray ModelJson(const TRVelmoraInfo& Info, const ProbeCounts& Counts,
                     const QStringList& LayoutRequests);
