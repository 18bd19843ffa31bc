/*
 * Checks the application's built-in pictures and its strip of small glyphs. Each named picture
 * must load, have its expected size and show at least one visible pixel. Each glyph must be square
 * and differ from every other glyph, and only the empty one may be fully transparent. The arrow
 * glyphs are also checked for colour and direction. Indexes outside the strip must still give a
 * full-size transparent glyph. Two helpers do the pixel work: one tests for full transparency and
 * one averages the colour of opaque pixels.
 */
#include "views/Pictures.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {
// True only when every pixel has alpha 0. A 0x0 image never enters the loops, so it also counts as
// transparent.
bool IsTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The average colour of the opaque pixels.
QColor InkOf(const QImage& image)
{
    // 64-bit sums cannot overflow even on large images. Only fully opaque pixels (alpha 255) are
    // counted, so anti-aliased edges do not dilute the average.
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                red += pixel.red();
                green += pixel.green();
                blue += pixel.blue();
                ++count;
            }
        }
    }
    // With no opaque pixel there is nothing to average, so an invalid QColor is returned instead
    // of dividing by zero.
    if (count == 0)
        return QColor();
    // Integer division truncates. For example, reds of 200 and 201 over two pixels give 200.
    return QColor(int(red / count), int(green / count), int(blue / count));
}
} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureSizes_data();
    void pictureSizes();
    void glyphs();
    void glyphOutsideStrip_data();
    void glyphOutsideStrip();
};

void tst_Pictures::pictureSizes_data()
{
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<QSize>("size");
    // All flag pictures share one size, including the empty image, which is also checked to be
    // non-transparent.
    const QSize flag(128, 96);
    QTest::newRow("left logo") << PictureId::LeftLogo << QSize(308, 74);
    QTest::newRow("right logo") << PictureId::RightLogo << QSize(151, 74);
    QTest::newRow("filler tile") << PictureId::FillerTile << QSize(15, 74);
    QTest::newRow("not connected") << PictureId::NotConnected << QSize(16, 16);
    QTest::newRow("connected") << PictureId::Connected << QSize(32, 16);
    QTest::newRow("green") << PictureId::FlagGreen << flag;
    QTest::newRow("gray") << PictureId::FlagGray << flag;
    QTest::newRow("red") << PictureId::FlagRed << flag;
    QTest::newRow("yellow") << PictureId::FlagYellow << flag;
    QTest::newRow("purple") << PictureId::FlagPurple << flag;
    QTest::newRow("finish") << PictureId::Finish << flag;
    QTest::newRow("empty image") << PictureId::EmptyImage << flag;
    // The strip is one row of square glyphs side by side. Its width is the glyph count times the
    // glyph size, and its height is one glyph.
    QTest::newRow("glyph strip") << PictureId::GlyphStrip
                                 << QSize(Glyphs::GlyphCount * Glyphs::GlyphSize,
                                          Glyphs::GlyphSize);
    QTest::newRow("splash") << PictureId::Splash << QSize(697, 361);
}

void tst_Pictures::pictureSizes()
{
    QFETCH(PictureId, id);
    const QPixmap picture = LoadPicture(id);
    // The picture's path is the failure message, so a missing file is named in the output.
    QVERIFY2(!picture.isNull(), qPrintable(PicturePath(id)));
    QTEST(picture.size(), "size");
    // Even the "empty image" picture must contain at least one visible pixel.
    QVERIFY(!IsTransparent(picture.toImage()));
}

// Glyphs count from 0: 1 a green up arrow, 2 a dot, 3 a red down arrow, 8 empty,
// and every other one a mark of its own.
void tst_Pictures::glyphs()
{
    QList<QImage> images;
    for (int index = 0; index < Glyphs::GlyphCount; ++index) {
        const QPixmap glyph = Glyph(index);
        QCOMPARE(glyph.size(), QSize(Glyphs::GlyphSize, Glyphs::GlyphSize));
        // Every glyph is converted to one format, so equality checks and pixel reads compare like
        // with like.
        images.append(glyph.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    for (int index = 0; index < Glyphs::GlyphCount; ++index) {
        // Exactly the glyph at index Empty is fully transparent; every other glyph has some
        // visible pixel.
        QCOMPARE(IsTransparent(images.at(index)), index == Glyphs::Empty);
        // Each glyph is compared with every earlier one, so all pairs are checked once. The
        // message names the two indexes that matched.
        for (int other = 0; other < index; ++other)
            QVERIFY2(images.at(index) != images.at(other),
                     qPrintable(QStringLiteral("%1 and %2").arg(index).arg(other)));
    }

    const QColor up = InkOf(images.at(Glyphs::UpArrow));
    // Green must exceed twice red and twice blue. For example, an ink of (40, 200, 40) passes and
    // (120, 200, 40) fails.
    QVERIFY(up.green() > 2 * up.red() && up.green() > 2 * up.blue());
    const QColor down = InkOf(images.at(Glyphs::DownArrow));
    QVERIFY(down.red() > 2 * down.green() && down.red() > 2 * down.blue());
    // The up arrow's point is at the top, the down arrow's at the bottom.
    const QImage& upArrow = images.at(Glyphs::UpArrow);
    // At row 2, column 8 must be drawn while column 2 is empty. The down arrow gets the same check
    // on row 13.
    QVERIFY(qAlpha(upArrow.pixel(8, 2)) > 0 && qAlpha(upArrow.pixel(2, 2)) == 0);
    const QImage& downArrow = images.at(Glyphs::DownArrow);
    QVERIFY(qAlpha(downArrow.pixel(8, 13)) > 0 && qAlpha(downArrow.pixel(2, 13)) == 0);
}

void tst_Pictures::glyphOutsideStrip_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // GlyphCount is one past the last valid index.
    QTest::newRow("count") << Glyphs::GlyphCount;
    QTest::newRow("large") << 1000000;
}

void tst_Pictures::glyphOutsideStrip()
{
    QFETCH(int, index);
    const QPixmap glyph = Glyph(index);
    // Out-of-range indexes give a full-size, fully transparent pixmap rather than a null one.
    QCOMPARE(glyph.size(), QSize(Glyphs::GlyphSize, Glyphs::GlyphSize));
    QVERIFY(IsTransparent(glyph.toImage()));
}

QTEST_MAIN(tst_Pictures)
#include "tst_Pictures.moc"
