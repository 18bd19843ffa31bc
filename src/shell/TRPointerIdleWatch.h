#pragma once

#include "foundation/MicroTime.h"

namespace PointerIdle {
// The pointer hides once it has rested strictly longer than this.
inline constexpr TMicroTime RestBeforeHiding = 2'000'000;
} // namespace PointerIdle

// Hides the mouse pointer while it rests and shows it again when it moves,
// from the positions that a periodic check reports.
class TRPointerIdleWatch
{
public:
    // Takes the pointer's screen position at one check.
    void CheckMouseIdle(int X, int Y);
    // Drives the process-wide display count across zero in the asked direction,
    // however far it has drifted.
    void SetCursorHidden(bool Hide);

    bool CursorHidden() const { return cursorHidden; }

private:
    bool cursorHidden = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    // When the pointer was first seen resting; 0 while it moves.
    TMicroTime lastStillTime = 0;
};
