#pragma once

#include "platform/gui/TColor.h"

#include <QFont>
#include <QString>

// A font as layouts keep it: face, size in points, colour and styles. It is
// turned into a QFont and a pen colour only when something is painted.
struct TRFont
{
    // The largest size painted; layouts may hold any number, and a giant size
    // would make every paint allocate giant glyphs.
    static constexpr int MostPaintedSize = 1000;

    QString Name = QStringLiteral("Tahoma");
    TColor Color = Colors::clWindowText;
    // Points; 0 or below gives the painting font's default size.
    int Size = 8;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TRFont&) const = default;

    // The font to paint with; sizes above MostPaintedSize are painted at it.
    QFont ToQFont() const;
    QColor PenColor() const { return ToQColor(Color); }
    // Face, size and styles of Font, with Color as the colour.
    static TRFont FromQFont(const QFont& Font, TColor Color);
};
