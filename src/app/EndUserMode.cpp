// The value of the end-user switch for the program this file is built into;
// the build compiles it once per configuration.
#include "views/BuildSwitches.h"

const bool BuildSwitches::EndUserMode = VARLIX_END_USER_MODE;
