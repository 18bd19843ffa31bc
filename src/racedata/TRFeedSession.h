#pragma once

#include "racedata/TRVelmoraInfoReader.h"

#include <memory>

class TRVelmoraCommand;
class TRVelmoraInfo;

// The race data of the running display: the race model and the feed reader
// that fills it, each line the reader receives applied to the model by the
// command handlers. The reader starts at once.
class TRFeedSession
{
public:
    // Raises Exception when the reader cannot set up discovery.
    explicit TRFeedSession(const TRVelmoraInfoReaderOptions& Options);
    // The reader goes before the model it fills.
    ~TRFeedSession();
    TRFeedSession(const TRFeedSession&) = delete;
    TRFeedSession& operator=(const TRFeedSession&) = delete;

    TRVelmoraInfo* GetModel() const { return model.get(); }
    // Null once the feed has stopped.
    TRVelmoraInfoReader* GetReader() const { return reader.get(); }

    // Ends the feed connection for good; the model stays as the feed left it.
    void StopFeed();

private:
    void ReaderCommand(const TRVelmoraCommand& Command);

    std::unique_ptr<TRVelmoraInfo> model;
    std::unique_ptr<TRVelmoraInfoReader> reader;
};
