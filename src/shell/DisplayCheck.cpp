#include "shell/DisplayCheck.h"

#include <QtGlobal>

bool HasDisplay(const QString& Platform, const QString& Display, const QString& WaylandDisplay)
{
    const QString name = Platform.section(u':', 0, 0);
    if (name == u"xcb")
        return !Display.isEmpty();
    if (name.startsWith(u"wayland"))
        return !WaylandDisplay.isEmpty();
    if (!name.isEmpty())
        return true;
    return !Display.isEmpty() || !WaylandDisplay.isEmpty();
}

bool HasDisplay()
{
    return HasDisplay(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                      qEnvironmentVariable("WAYLAND_DISPLAY"));
}
