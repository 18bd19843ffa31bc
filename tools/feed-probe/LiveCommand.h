#pragma once

#include "SubCommand.h"

// feed-probe live [--seconds N] [--address A] [--now "YYYY-MM-DD hh:mm:ss.zzz"]
// The display's own feed reader, discovery included, for N seconds.
extern const SubCommand LiveCommand;
