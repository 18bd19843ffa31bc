#pragma once

#include "platform/gui/TColor.h"

#include <QString>
#include <QStringView>

// The colour text of layout files: the first of the 52 colour identifiers
// whose value is Color ("clGreen"), else "$" and eight upper-case hexadecimal
// digits ("$00B9FFFF").
QString ColorToText(TColor Color);

// An identifier (ASCII case ignored) or an integer in the layout integer
// syntax; any other text raises Exception "'<text>' is not a valid integer value".
TColor TextToColor(QStringView Text);
