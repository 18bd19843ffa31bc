#pragma once

#include <QEvent>

class QObject;

// The messages the main window posts to itself, each a posted event of its own
// type with no parameters.
namespace WindowMessage {
inline constexpr int WM_USER = QEvent::User + 0x400;
inline constexpr QEvent::Type DeferredStartup = QEvent::Type(WM_USER);
inline constexpr QEvent::Type NextLayout = QEvent::Type(WM_USER + 1);
inline constexpr QEvent::Type PreviousLayout = QEvent::Type(WM_USER + 2);
inline constexpr QEvent::Type LoadModeLayout = QEvent::Type(WM_USER + 3);
} // namespace WindowMessage

// Queues the message for Target; it is handled at the next event processing.
void PostMessage(QObject* Target, QEvent::Type Message);
