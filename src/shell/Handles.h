#pragma once

#include "foundation/Exception.h"

// Raised when a stretch handle is asked to frame a top-level window.
class EBadChild : public Exception
{
public:
    EBadChild();
};
