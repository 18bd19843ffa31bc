#pragma once

#include <QRect>

class QScreen;

// The monitor on which the splash and the main window appear, chosen by the
// setting "MonitorNumber": a screen index, or 999 for the last screen. Any other
// number, one past the screens included, also takes the last screen, so that the
// program always finds a place to show itself.
namespace ScreenChoice {
inline constexpr int LastMonitor = 999;
} // namespace ScreenChoice

// The index into a list of ScreenCount screens for MonitorNumber; -1 when there
// are no screens.
int ScreenIndexFor(int MonitorNumber, int ScreenCount);

// Reads "MonitorNumber" (writing 999 when it is missing) and answers that screen
// of the application; nullptr only while the application has no screen at all.
QScreen* ChosenScreen();
// The chosen screen's geometry; an empty rectangle at (0, 0) without a screen.
QRect ChosenScreenGeometry();
