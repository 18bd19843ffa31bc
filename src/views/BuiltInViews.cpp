#include "views/BuiltInViews.h"

#include "views/ViewRegistry.h"

void RegisterBuiltInViews() {}
