#pragma once

#include "racedata/TRLineFramer.h"
#include "racedata/TRVelmoraCommand.h"

// Frames Bytes into lines and hands each one, as a command, to
// onCommand(const TRVelmoraCommand&). A command lives for its call only.
// onCommand may answer false for no more commands, and an error it raises
// passes on, as TRLineFramer::Append describes.
template <typename OnCommand>
void AppendCommands(TRLineFramer& Framer, QByteArrayView Bytes, OnCommand&& onCommand)
{
    Framer.Append(Bytes, [&onCommand](QByteArrayView line) {
        const TRVelmoraCommand command = TRVelmoraCommand::FromLine(line);
        return onCommand(command);
    });
}
