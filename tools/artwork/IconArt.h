#pragma once

#include <QImage>

// The strip of 10 glyphs of 16 x 16, side by side (160 x 16), counted from 0 at
// the left: 0 ring, 1 up arrow (green), 2 dot, 3 down arrow (red), 4 square,
// 5 diamond, 6 plus, 7 cross, 8 empty, 9 triangle pointing right.
QImage DrawGlyphStrip();
QImage DrawConnectedIcon();    // 32 x 16
QImage DrawNotConnectedIcon(); // 16 x 16
