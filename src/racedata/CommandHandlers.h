#pragma once

#include <QString>

#include <functional>

class TRVelmoraCommand;
class TRVelmoraInfo;

// The meaning of each feed record: the handlers read the parameters they know
// and write the race model through its lookups and setters, whose publications
// keep the views current. Nothing here raises; a record that lacks its key
// parameter, or whose position or key the model cannot take, is dropped.

// Calls the handler of the command's kind (its low seven bits); kind 0 and
// unknown kinds do nothing, and so does a missing command or model.
void ApplyCommand(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);

void ApplyRaceStatus(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);         // "F"
void ApplyCompetitor(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);         // "A"
void ApplyCompetitorExtended(const TRVelmoraCommand* Command, TRVelmoraInfo* Info); // "COMP"
void ApplyRunInfo(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);            // "B"
void ApplyClassInfo(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);          // "C"
void ApplySetting(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);            // "E"
void ApplyRacePosition(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);       // "G"
void ApplyPQPosition(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);         // "H"
void ApplyInitialize(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);         // "I"
void ApplyPassing(const TRVelmoraCommand* Command, TRVelmoraInfo* Info);            // "J"

// Whoever switches layouts (the main window) takes the layout prefix of every
// run description that is not empty: the trimmed text between the last "[" and
// a final "]", or empty when the description has no such suffix. An empty
// handler takes nothing. Returns the handler it replaces. Main thread only.
using LayoutPrefixHandler = std::function<void(const QString& Prefix)>;
LayoutPrefixHandler SetLayoutPrefixHandler(LayoutPrefixHandler Handler);
