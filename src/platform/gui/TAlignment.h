#pragma once

#include <Qt>

// Horizontal alignment of a text control, numbered as layouts count it.
enum class TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The Qt alignment of a text, centred between the control's top and bottom.
Qt::Alignment ToQtAlignment(TAlignment Alignment);
