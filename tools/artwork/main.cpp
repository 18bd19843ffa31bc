// Draws every picture of the program as a PNG file into the folder given on the
// command line. Run with QT_QPA_PLATFORM=offscreen; tools/artwork/redraw does.

#include "BrandArt.h"
#include "FlagArt.h"
#include "IconArt.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {
// One output file: its name in the folder and the function that paints its picture.
struct Picture
{
    QString FileName;
    std::function<QImage()> Draw;
};

// The five flag colours are given here, so each coloured flag is the same drawing with a different
// cloth.
std::vector<Picture> Pictures()
{
    return {
        {QStringLiteral("left-logo.png"), DrawLeftLogo},
        {QStringLiteral("right-logo.png"), DrawRightLogo},
        {QStringLiteral("filler-tile.png"), DrawFillerTile},
        {QStringLiteral("splash.png"), DrawSplash},
        {QStringLiteral("connected.png"), DrawConnectedIcon},
        {QStringLiteral("not-connected.png"), DrawNotConnectedIcon},
        {QStringLiteral("glyphs.png"), DrawGlyphStrip},
        {QStringLiteral("flag-green.png"), [] { return DrawFlag(QColor(0x2e, 0x9e, 0x3e)); }},
        {QStringLiteral("flag-gray.png"), [] { return DrawFlag(QColor(0x8c, 0x8c, 0x8c)); }},
        {QStringLiteral("flag-red.png"), [] { return DrawFlag(QColor(0xd6, 0x28, 0x28)); }},
        {QStringLiteral("flag-yellow.png"), [] { return DrawFlag(QColor(0xf4, 0xd2, 0x1f)); }},
        {QStringLiteral("flag-purple.png"), [] { return DrawFlag(QColor(0x7b, 0x3f, 0xa0)); }},
        {QStringLiteral("finish-flag.png"), DrawFinishFlag},
        {QStringLiteral("empty-image.png"), DrawEmptyImage},
    };
}
} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication exists before any painting, because fonts and text drawing with QPainter
    // need it.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    // The argument list includes the program name, so exactly one folder must be given. Usage
    // errors exit with 2 and write failures with 1.
    if (arguments.size() != 2) {
        err << "usage: draw-artwork FOLDER\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    // mkpath creates the folder along with any missing parents, and it also succeeds when the
    // folder already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folder.path() << '\n';
        return 1;
    }
    // Each picture is drawn and saved in list order. The first failed write ends the run and
    // leaves the files already written in place.
    for (const Picture& picture : Pictures()) {
        const QString path = folder.filePath(picture.FileName);
        if (!picture.Draw().save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
