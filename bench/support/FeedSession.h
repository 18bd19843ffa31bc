#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A meeting as the timing computer sends it: initialisation, track, classes and
// 40 competitors, a practice session with standings by best lap, and a race
// with standings by laps and total time, status once a second and the
// competitor records repeated every two minutes. The same every time it is made.
struct FeedSession
{
    QByteArray Bytes; // CR LF lines
    int Lines = 0;
    QMap<QByteArray, int> PerKey; // lines per record key

    // "F 36% J 17% ..." by falling share.
    QString Mix() const;
};

// Made on first use.
const FeedSession& PracticeAndRaceSession();
