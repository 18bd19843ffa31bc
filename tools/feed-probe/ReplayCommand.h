#pragma once

#include "SubCommand.h"

// feed-probe replay [--now "YYYY-MM-DD hh:mm:ss.zzz"] FILE...
// The files' bytes, in order, make one feed stream.
extern const SubCommand ReplayCommand;
