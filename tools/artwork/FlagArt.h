#pragma once

#include <QColor>
#include <QImage>

// Flags on a pole, 128 x 96 on a transparent ground.
QImage DrawFlag(const QColor& cloth);
QImage DrawFinishFlag(); // chequered cloth
// A neutral 128 x 96 placeholder for a picture that is missing.
QImage DrawEmptyImage();
