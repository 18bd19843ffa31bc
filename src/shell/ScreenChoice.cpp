/*
 * Maps the stored monitor setting onto one of the application's screens, falling back to the last
 * one.
 */
#include "shell/ScreenChoice.h"

#include "foundation/RegistrySettings.h"

#include <QGuiApplication>
#include <QScreen>

int ScreenIndexFor(int MonitorNumber, int ScreenCount)
{
    if (ScreenCount <= 0)
        return -1;
    if (MonitorNumber >= 0 && MonitorNumber < ScreenCount)
        return MonitorNumber;
    // Negative numbers and any number past the end land here: with 3 screens, 999 or 5 gives index
    // 2.
    return ScreenCount - 1;
}

QScreen* ChosenScreen()
{
    const int monitorNumber =
        ReadRegInteger(QStringLiteral("MonitorNumber"), ScreenChoice::LastMonitor);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int index = ScreenIndexFor(monitorNumber, static_cast<int>(screens.size()));
    // The index comes from the same list's size, so at() stays in range.
    return index < 0 ? nullptr : screens.at(index);
}

QRect ChosenScreenGeometry()
{
    const QScreen* screen = ChosenScreen();
    return screen ? screen->geometry() : QRect(0, 0, 0, 0);
}
