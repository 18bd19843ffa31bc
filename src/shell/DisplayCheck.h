#pragma once

#include <QString>

// Whether the windowing platform can start: Platform is the platform plugin
// asked for (empty for Qt's own choice, may carry ":options"); the other two
// name the X and Wayland displays.
bool HasDisplay(const QString& Platform, const QString& Display, const QString& WaylandDisplay);
// The same for this process's environment.
bool HasDisplay();

// The platform plugin to ask for. A Wayland compositor places windows as it
// likes, so in a Wayland session that has an X server beside it (XWayland)
// the display runs on X11, where its window goes onto the chosen monitor and
// the pointer's position can be read. Otherwise Platform as it stands.
QString PlacingPlatform(const QString& Platform, const QString& Display,
                        const QString& WaylandDisplay);
// Sets QT_QPA_PLATFORM of this process to PlacingPlatform of its environment.
void UsePlacingPlatform();
