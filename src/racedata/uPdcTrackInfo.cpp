/*
 * Publishes a position line through its distributor, when one is set.
 */
#include "racedata/uPdcTrackInfo.h"

#include "racedata/uTmcObjectEventDistributor.h"

void TRPosInfoLine::Publish()
{
    if (Notify)
        Notify->Distribute(this);
}
