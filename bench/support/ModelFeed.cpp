/*
 * Hands the bytes to AppendCommands with Framer and applies each command it yields to Model, in
 * the order the lines arrive.
 */
#include "ModelFeed.h"

#include "racedata/CommandHandlers.h"
#include "racedata/LineCommands.h"

void ApplyFeedBytes(TRLineFramer& Framer, QByteArrayView Bytes, TRVelmoraInfo& Model)
{
    AppendCommands(Framer, Bytes,
                   [&Model](const TRVelmoraCommand& Command) { ApplyCommand(&Command, &Model); });
}
