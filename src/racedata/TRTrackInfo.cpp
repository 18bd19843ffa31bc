/*
 * Sends a standings line to its channel's receivers, when it has one.
 */
#include "racedata/TRTrackInfo.h"

#include "racedata/TRtmcObjectEventDistributor.h"

void TRPosInfoLine::Publish()
{
    if (Notify)
        Notify->Distribute(this);
}
