#pragma once

#include <QList>
#include <QRect>

// Makes the offscreen platform report these screens, in this order, by writing
// its screen configuration file and naming it in QT_QPA_PLATFORM. Call it in a
// test's main before the application object is built.
void UseFakeScreens(const QList<QRect>& Geometries);
