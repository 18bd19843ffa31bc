/*
 * Maps each picture id to its compiled-in file under ":/pictures/" and loads it as a pixmap,
 * registering the resource on first use. Glyphs are cut out of the single strip picture by index.
 */
#include "views/Pictures.h"

// Q_INIT_RESOURCE names the resource's initialiser at block scope, so it may not
// stand inside a namespace.
static void RegisterPictureResource()
{
    Q_INIT_RESOURCE(pictures);
}

void InitPictures()
{
    // The function-local static runs the registration once, on the first call, and the language
    // makes that initialisation thread-safe; later calls only read the flag.
    static const bool registered = (RegisterPictureResource(), true);
    Q_UNUSED(registered);
}

namespace {
QString FileName(PictureId Id)
{
    switch (Id) {
    case PictureId::LeftLogo:
        return QStringLiteral("left-logo.png");
    case PictureId::RightLogo:
        return QStringLiteral("right-logo.png");
    case PictureId::FillerTile:
        return QStringLiteral("filler-tile.png");
    case PictureId::NotConnected:
        return QStringLiteral("not-connected.png");
    case PictureId::Connected:
        return QStringLiteral("connected.png");
    case PictureId::FlagGreen:
        return QStringLiteral("flag-green.png");
    case PictureId::FlagGray:
        return QStringLiteral("flag-gray.png");
    case PictureId::FlagRed:
        return QStringLiteral("flag-red.png");
    case PictureId::FlagYellow:
        return QStringLiteral("flag-yellow.png");
    case PictureId::FlagPurple:
        return QStringLiteral("flag-purple.png");
    case PictureId::Finish:
        return QStringLiteral("finish-flag.png");
    case PictureId::EmptyImage:
        return QStringLiteral("empty-image.png");
    case PictureId::GlyphStrip:
        return QStringLiteral("glyphs.png");
    case PictureId::Splash:
        return QStringLiteral("splash.png");
    }
    // Reached only for a value outside the enumeration; the path then ends at ":/pictures/" and
    // loading it gives a null pixmap.
    return QString();
}
} // namespace

QString PicturePath(PictureId Id)
{
    // The % operator joins the parts through QStringBuilder.
    return u":/pictures/" % FileName(Id);
}

QPixmap LoadPicture(PictureId Id)
{
    InitPictures();
    return QPixmap(PicturePath(Id));
}

QPixmap Glyph(int Index)
{
    // An index outside the strip gives a transparent GlyphSize square instead of a copy taken past
    // the strip's end, so callers get a glyph of the same size either way.
    if (Index < 0 || Index >= Glyphs::GlyphCount) {
        QPixmap empty(Glyphs::GlyphSize, Glyphs::GlyphSize);
        empty.fill(Qt::transparent);
        return empty;
    }
    // Glyph i starts at x = i * GlyphSize; for DownArrow (3) with a size of 16, that is the 16 x
    // 16 square at x 48.
    return LoadPicture(PictureId::GlyphStrip)
        .copy(Index * Glyphs::GlyphSize, 0, Glyphs::GlyphSize, Glyphs::GlyphSize);
}
