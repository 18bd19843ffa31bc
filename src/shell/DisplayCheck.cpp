/*
 * Decides from the environment whether Qt's windowing platform can start, and steers a Wayland
 * session that also has an X display onto the xcb plugin by writing QT_QPA_PLATFORM.
 */
#include "shell/DisplayCheck.h"

#include <QtGlobal>

bool HasDisplay(const QString& Platform, const QString& Display, const QString& WaylandDisplay)
{
    // Only the plugin name before the first colon counts: "wayland-egl:options" gives
    // "wayland-egl", which the startsWith test accepts.
    const QString name = Platform.section(u':', 0, 0);
    if (name == u"xcb")
        return !Display.isEmpty();
    if (name.startsWith(u"wayland"))
        return !WaylandDisplay.isEmpty();
    // Any other named plugin is taken to start without either display variable.
    if (!name.isEmpty())
        return true;
    // With no plugin asked for, Qt may pick either one, so either display is enough.
    return !Display.isEmpty() || !WaylandDisplay.isEmpty();
}

bool HasDisplay()
{
    return HasDisplay(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                      qEnvironmentVariable("WAYLAND_DISPLAY"));
}

QString PlacingPlatform(const QString& Platform, const QString& Display,
                        const QString& WaylandDisplay)
{
    // Only an unset platform is changed; an explicit choice, Wayland included, stays as it is.
    if (Platform.isEmpty() && !WaylandDisplay.isEmpty() && !Display.isEmpty())
        return QStringLiteral("xcb");
    return Platform;
}

void UsePlacingPlatform()
{
    const QString platform =
        PlacingPlatform(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                        qEnvironmentVariable("WAYLAND_DISPLAY"));
    // An empty result leaves the variable alone rather than setting it to an empty value.
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
}
