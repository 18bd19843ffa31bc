/*
 * Owns the race model and the feed reader, and hands each command the reader delivers to
 * ApplyCommand, which applies it to the model.
 */
#include "racedata/TRFeedSession.h"

#include "racedata/CommandHandlers.h"
#include "racedata/TRVelmoraInfo.h"

TRFeedSession::TRFeedSession(const TRVelmoraInfoReaderOptions& Options)
    : model(std::make_unique<TRVelmoraInfo>())
    , reader(std::make_unique<TRVelmoraInfoReader>(Options))
{
    reader->Start();
    reader->SetOnCommand([this](const TRVelmoraCommand& Command) { ReaderCommand(Command); });
}

TRFeedSession::~TRFeedSession()
{
    StopFeed();
}

void TRFeedSession::StopFeed()
{
    // A second call, such as from the destructor after an explicit stop, finds no reader and does
    // nothing.
    if (!reader)
        return;
    reader->SetOnCommand({});
    reader.reset();
}

void TRFeedSession::ReaderCommand(const TRVelmoraCommand& Command)
{
    ApplyCommand(&Command, model.get());
}
