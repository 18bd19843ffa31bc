#pragma once

#include <QStringList>

class TRVelmoraInfo;

// Applies each feed line, given without its CR LF, to Model, as the display
// applies what its reader hands over.
void ApplyFeed(TRVelmoraInfo& Model, const QStringList& Lines);
