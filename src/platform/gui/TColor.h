#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as layouts keep it: $00BBGGRR for a plain colour (red in the low
// byte), $FF000000 plus the index of a system colour, clNone and clDefault.
// It is turned into a QColor only when something is painted.
using TColor = qint32;

namespace Colors {
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clMaroon = 0x00000080;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clOlive = 0x00008080;
inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clPurple = 0x00800080;
inline constexpr TColor clTeal = 0x00808000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clMoneyGreen = 0x00C0DCC0;
inline constexpr TColor clSkyBlue = 0x00F0CAA6;
inline constexpr TColor clCream = 0x00F0FBFF;
inline constexpr TColor clMedGray = 0x00A4A0A0;

inline constexpr TColor SystemColor = TColor(0xFF000000);
inline constexpr TColor clScrollBar = SystemColor | 0;
inline constexpr TColor clBackground = SystemColor | 1;
inline constexpr TColor clActiveCaption = SystemColor | 2;
inline constexpr TColor clInactiveCaption = SystemColor | 3;
inline constexpr TColor clMenu = SystemColor | 4;
inline constexpr TColor clWindow = SystemColor | 5;
inline constexpr TColor clWindowFrame = SystemColor | 6;
inline constexpr TColor clMenuText = SystemColor | 7;
inline constexpr TColor clWindowText = SystemColor | 8;
inline constexpr TColor clCaptionText = SystemColor | 9;
inline constexpr TColor clActiveBorder = SystemColor | 10;
inline constexpr TColor clInactiveBorder = SystemColor | 11;
inline constexpr TColor clAppWorkSpace = SystemColor | 12;
inline constexpr TColor clHighlight = SystemColor | 13;
inline constexpr TColor clHighlightText = SystemColor | 14;
inline constexpr TColor clBtnFace = SystemColor | 15;
inline constexpr TColor clBtnShadow = SystemColor | 16;
inline constexpr TColor clGrayText = SystemColor | 17;
inline constexpr TColor clBtnText = SystemColor | 18;
inline constexpr TColor clInactiveCaptionText = SystemColor | 19;
inline constexpr TColor clBtnHighlight = SystemColor | 20;
inline constexpr TColor cl3DDkShadow = SystemColor | 21;
inline constexpr TColor cl3DLight = SystemColor | 22;
inline constexpr TColor clInfoText = SystemColor | 23;
inline constexpr TColor clInfoBk = SystemColor | 24;
inline constexpr TColor clHotLight = SystemColor | 26;
inline constexpr TColor clGradientActiveCaption = SystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = SystemColor | 28;
inline constexpr TColor clMenuHighlight = SystemColor | 29;
inline constexpr TColor clMenuBar = SystemColor | 30;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
} // namespace Colors

// What is painted for Color: plain colours as they are, system colours from the
// application's palette (or a fixed shade where the palette has no such
// role), clNone as transparent, clDefault and any other value as Fallback.
QColor ToQColor(TColor Color, const QColor& Fallback = Qt::black);

// The plain colour of Color's red, green and blue.
TColor FromQColor(const QColor& Color);
