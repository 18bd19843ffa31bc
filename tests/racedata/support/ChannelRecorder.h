#pragma once

#include "racedata/TRReceiverBase.h"
#include "racedata/TRtmcObjectEventDistributor.h"

#include <QStringList>

#include <functional>

// Subscribed to one channel: writes an entry to a shared log for every
// publication (the channel's name, followed by what Describe makes of the
// object when it is set) and then runs an optional look at the object.
class ChannelRecorder : public TRReceiverBase
{
public:
    using Describer = std::function<QString(TRInfoObject*)>;

    ChannelRecorder(QString channel, QStringList* log, Describer describe = {})
        : TRReceiverBase(QStringLiteral("ChannelRecorder"))
        , channel(std::move(channel))
        , log(log)
        , describe(std::move(describe))
    {}

    void ObjectEvent(TRInfoObject* Obj) override
    {
        log->append(describe ? channel + u' ' + describe(Obj) : channel);
        if (Look)
            Look(Obj);
    }

    const QString channel;
    std::function<void(TRInfoObject*)> Look;

private:
    QStringList* log;
    Describer describe;
};
