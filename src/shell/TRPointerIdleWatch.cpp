/*
 * A moved pointer clears the rest start and is shown; the first still check records the time, and
 * a later still check more than RestBeforeHiding after it hides the pointer.
 */
#include "shell/TRPointerIdleWatch.h"

#include "platform/gui/PointerHiding.h"

void TRPointerIdleWatch::CheckMouseIdle(int X, int Y)
{
    const TMicroTime now = GetCurrentMicroseconds();
    if (X != lastMouseX || Y != lastMouseY) {
        lastStillTime = 0;
        SetCursorHidden(false);
    } else if (lastStillTime <= 0) {
        lastStillTime = now;
    } else if (now - lastStillTime > PointerIdle::RestBeforeHiding) {
        SetCursorHidden(true);
    }
    lastMouseX = X;
    lastMouseY = Y;
}

void TRPointerIdleWatch::SetCursorHidden(bool Hide)
{
    cursorHidden = Hide;
    if (Hide) {
        // ShowCursor returns the new display count, and the pointer shows only while that count is
        // zero or above.
        while (ShowCursor(false) >= 0) {
        }
    } else {
        while (ShowCursor(true) < 0) {
        }
    }
}
