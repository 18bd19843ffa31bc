#pragma once

#include "ModelJson.h"
#include "racedata/CommandHandlers.h"
#include "racedata/TRLineFramer.h"
#include "racedata/TRVelmoraInfo.h"

#include <QByteArrayView>
#include <QStringList>

class TRVelmoraCommand;

// One race model fed the way the display feeds its own: bytes framed into
// lines, each line made a command and applied. While it lives it takes the
// layout prefixes that the run records request. Create it after installing a
// fixed clock, since the model reads the clock when it is made.
class ProbeSession
{
public:
    ProbeSession();
    ~ProbeSession();
    ProbeSession(const ProbeSession&) = delete;
    ProbeSession& operator=(const ProbeSession&) = delete;

    // Bytes as they arrive; a line may span calls.
    void AppendBytes(QByteArrayView Bytes);
    void Apply(const TRVelmoraCommand& Command);

    QByteArray Json() const;

private:
    TRVelmoraInfo model;
    TRLineFramer framer;
    ProbeCounts counts;
    QStringList layoutRequests;
    LayoutPrefixHandler previousHandler;
};
