#pragma once

#include <QPixmap>
#include <QString>

// The program's own pictures, compiled in as resources under ":/pictures/".
enum class PictureId {
    LeftLogo,     // 308 x 74
    RightLogo,    // 151 x 74
    FillerTile,   // 15 x 74, repeats seamlessly between the logos
    NotConnected, // 16 x 16
    Connected,    // 32 x 16
    FlagGreen,
    FlagGray,
    FlagRed,
    FlagYellow,
    FlagPurple,
    Finish,
    EmptyImage,
    GlyphStrip, // GlyphCount glyphs of GlyphSize x GlyphSize, side by side
    Splash,     // 697 x 361
};

// Glyphs of the strip are counted from 0 at its left end.
namespace Glyphs {
inline constexpr int GlyphCount = 10;
inline constexpr int GlyphSize = 16;
inline constexpr int UpArrow = 1;   // a better position (green)
inline constexpr int Dot = 2;       // no change
inline constexpr int DownArrow = 3; // a worse position (red)
inline constexpr int Empty = 8;     // fully transparent
} // namespace Glyphs

// Registers the picture resources; the functions below call it themselves, and
// calling it again does nothing.
void InitPictures();

QString PicturePath(PictureId Id);
// Needs a GUI application object, as every pixmap does.
QPixmap LoadPicture(PictureId Id);
// One glyph of the strip; an index outside the strip gives a transparent glyph.
QPixmap Glyph(int Index);
