#pragma once

#include <QString>

// Whether the windowing platform can start: Platform is the platform plugin
// asked for (empty for Qt's own choice, may carry ":options"); the other two
// name the X and Wayland displays.
bool HasDisplay(const QString& Platform, const QString& Display, const QString& WaylandDisplay);
// The same for this process's environment.
bool HasDisplay();
