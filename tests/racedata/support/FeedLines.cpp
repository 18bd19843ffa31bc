/*
 * Passes each test line, with CR LF appended, through the command parser into the model, one line
 * at a time.
 */
#include "support/FeedLines.h"

#include "racedata/CommandHandlers.h"
#include "racedata/TRVelmoraCommand.h"

void ApplyFeed(TRVelmoraInfo& Model, const QStringList& Lines)
{
    for (const QString& line : Lines) {
        const TRVelmoraCommand command(QString(line + u"\r\n"));
        ApplyCommand(&command, &Model);
    }
}
