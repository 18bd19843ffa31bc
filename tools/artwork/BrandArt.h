#pragma once

#include <QImage>

// The brand pictures of the top bar and the splash. The top bar's pictures share
// two stripes along their foot, so the logos and the filler tile join up.
QImage DrawLeftLogo();   // 308 x 74
QImage DrawRightLogo();  // 151 x 74; clear above y 36 and left of x 105 for the top bar texts
QImage DrawFillerTile(); // 15 x 74, repeats seamlessly
QImage DrawSplash();     // 697 x 361; a light field for the version text at (449, 278)
