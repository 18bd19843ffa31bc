#pragma once

// The mouse pointer's display count, shared by the whole process: the pointer is
// hidden while the count is negative. Main thread only.

// Raises the count by one when Show is true, else lowers it by one, and returns
// the new count. Crossing below zero puts a blank override cursor on the
// application; crossing back to zero takes it off again. Without a GUI
// application object only the count changes.
int ShowCursor(bool Show);

bool IsPointerHidden();
