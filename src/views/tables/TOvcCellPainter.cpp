/*
 * Paints the parts of one table cell: grid lines, background, text, glyph and the active cell's
 * outline. A text that is not word-wrapped goes through EntryFor, which finds or makes its font
 * entry, then PictureOf, which draws it once into a pixmap at the device's pixel ratio. Keep then
 * stores that pixmap in the current generation and counts its bytes. Passing MostTextBytes starts
 * a new generation through NewGeneration, and a new pixel ratio drops every picture through
 * ForgetTexts.
 */
#include "views/tables/TOvcCellPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Pixels between a text and the cell's left and right edges.
constexpr int TextMargin = 2;
// Fonts kept before their cache starts again.
constexpr std::size_t MostFonts = 16;

// By adjustment, otaDefault first: the default is centred left, as text cells
// read best.
constexpr std::array<Qt::Alignment, 10> Alignments{
    Qt::AlignVCenter | Qt::AlignLeft,   Qt::AlignTop | Qt::AlignLeft,
    Qt::AlignTop | Qt::AlignHCenter,    Qt::AlignTop | Qt::AlignRight,
    Qt::AlignVCenter | Qt::AlignLeft,   Qt::AlignCenter,
    Qt::AlignVCenter | Qt::AlignRight,  Qt::AlignBottom | Qt::AlignLeft,
    Qt::AlignBottom | Qt::AlignHCenter, Qt::AlignBottom | Qt::AlignRight};

// The enum's value indexes the table, so the table's order must follow the enum's; at() throws
// std::out_of_range past the tenth entry.
Qt::Alignment ToQtAlignment(TOvcTblAdjust Adjust)
{
    return Alignments.at(std::size_t(Adjust));
}

bool HasVertical(const TOvcGridPen& Grid)
{
    return Grid.Effect == TOvcGridEffect::geBoth || Grid.Effect == TOvcGridEffect::geVertical;
}

bool HasHorizontal(const TOvcGridPen& Grid)
{
    return Grid.Effect == TOvcGridEffect::geBoth || Grid.Effect == TOvcGridEffect::geHorizontal;
}
} // namespace

QRect TOvcCellPainter::InsideLines(const QRect& Rect, const TOvcGridPen& Grid)
{
    // Takes off the last pixel column and row that PaintLines draws on: a 50 by 20 rect with
    // geBoth becomes 49 by 19, and with geNone it stays whole.
    return Rect.adjusted(0, 0, HasVertical(Grid) ? -1 : 0, HasHorizontal(Grid) ? -1 : 0);
}

QRect TOvcCellPainter::TextArea(const QRect& Area)
{
    return Area.adjusted(TextMargin, 0, -TextMargin, 0);
}

void TOvcCellPainter::PaintLines(QPainter& Painter, const QRect& Rect,
                                 const TOvcGridPen& Grid) const
{
    // Rect.right() and Rect.bottom() are the last pixels inside Rect, the strip InsideLines leaves
    // out; both lines cover the corner pixel.
    PaintVerticalLine(Painter, QRect(Rect.right(), Rect.top(), 1, Rect.height()), Grid);
    PaintHorizontalLine(Painter, QRect(Rect.left(), Rect.bottom(), Rect.width(), 1), Grid);
}

void TOvcCellPainter::PaintVerticalLine(QPainter& Painter, const QRect& Line,
                                        const TOvcGridPen& Grid) const
{
    if (HasVertical(Grid))
        PaintLine(Painter, Line, Grid);
}

void TOvcCellPainter::PaintHorizontalLine(QPainter& Painter, const QRect& Line,
                                          const TOvcGridPen& Grid) const
{
    if (HasHorizontal(Grid))
        PaintLine(Painter, Line, Grid);
}

void TOvcCellPainter::PaintLine(QPainter& Painter, const QRect& Line, const TOvcGridPen& Grid) const
{
    const QColor color = ToQColor(Grid.NormalColor);
    // A solid line fills its one-pixel rect; other styles stroke a cosmetic pen from corner to
    // corner, which for a rect one pixel wide or high is a straight line.
    if (Grid.Style == Qt::SolidLine) {
        Painter.fillRect(Line, color);
        return;
    }
    Painter.setPen(QPen(color, 0, Grid.Style));
    Painter.drawLine(Line.topLeft(), Line.bottomRight());
}

void TOvcCellPainter::PaintBackground(QPainter& Painter, const QRect& Area, TColor Color) const
{
    Painter.fillRect(Area, ToQColor(Color, Qt::white));
}

void TOvcCellPainter::PaintText(QPainter& Painter, const QRect& Area, QStringView Text,
                                const TOvcCellAttributes& Attributes, bool WordWrap)
{
    if (Text.isEmpty())
        return;
    FontEntry& entry = EntryFor(Attributes.Font);
    const QRect area = TextArea(Area);
    const Qt::Alignment alignment = ToQtAlignment(Attributes.Adjust);
    // Wrapped text is drawn straight with the entry's font and pen colour, with no cached picture.
    if (WordWrap) {
        Painter.setFont(entry.Made);
        Painter.setPen(entry.Font.PenColor());
        Painter.drawText(area, int(alignment) | Qt::TextWordWrap,
                         QString::fromRawData(Text.data(), Text.size()));
        return;
    }
    // The engine's device is what the pixels go to (a window's backing store);
    // asking the widget would look up its screen for every cell.
    const qreal ratio = Painter.paintEngine()->paintDevice()->devicePixelRatio();
    const TextPicture& text = PictureOf(entry, Text, ratio);
    // The box is aligned in the area, then moved by Offset, which is zero or negative, to where
    // the ink picture starts.
    const QPoint ink =
        QStyle::alignedRect(Qt::LeftToRight, alignment, text.Box, area).topLeft() + text.Offset;
    const QRect shown = QRect(ink, text.Picture.deviceIndependentSize().toSize()) & area;
    if (shown.isEmpty())
        return;
    // Only the part inside the area is copied. The source rect is in device pixels, so at ratio 2
    // a cut 3 pixels into the picture starts at source x 6.
    Painter.drawPixmap(
        shown.topLeft(), text.Picture,
        QRectF(QPointF(shown.topLeft() - ink) * ratio, QSizeF(shown.size()) * ratio));
}

void TOvcCellPainter::PaintGlyph(QPainter& Painter, const QRect& Area, const TRGlyphStrip& Glyphs,
                                 int Glyph, TOvcTblAdjust Adjust) const
{
    // A Count of 0 or less always returns here, so the division below never divides by zero.
    if (Glyph < 0 || Glyph >= std::min(Glyphs.ActiveCount, Glyphs.Count) || Glyphs.Bitmap.isNull())
        return;
    // Glyphs are equal slices of the strip: a 64-pixel strip with Count 4 gives 16-pixel glyphs,
    // glyph 2 taken from x 32.
    const int width = Glyphs.Bitmap.width() / Glyphs.Count;
    const QSize size(width, Glyphs.Bitmap.height());
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, ToQtAlignment(Adjust), size, Area);
    Painter.drawPixmap(target.topLeft(), Glyphs.Bitmap, QRect(QPoint(Glyph * width, 0), size));
}

void TOvcCellPainter::PaintOutline(QPainter& Painter, const QRect& Area,
                                   const TOvcGridPen& Pen) const
{
    if (Pen.Effect == TOvcGridEffect::geNone)
        return;
    Painter.setPen(QPen(ToQColor(Pen.NormalColor), 0, Pen.Style));
    Painter.setBrush(Qt::NoBrush);
    // A one-pixel pen round a QRect covers one pixel more than its width and height, so the -1
    // keeps the frame on Area's outer pixels.
    Painter.drawRect(Area.adjusted(0, 0, -1, -1));
}

// On the seventeenth distinct font, every entry and picture is dropped. emplace_back may move the
// entries, so a reference returned here holds only until the next call.
TOvcCellPainter::FontEntry& TOvcCellPainter::EntryFor(const TRFont& Font)
{
    for (FontEntry& entry : fonts) {
        if (entry.Font == Font)
            return entry;
    }
    if (fonts.size() >= MostFonts) {
        fonts.clear();
        textBytes = 0;
    }
    return fonts.emplace_back(FontEntry{Font, Font.ToQFont(), {}, {}});
}

const TOvcCellPainter::TextPicture& TOvcCellPainter::PictureOf(FontEntry& Entry, QStringView Text,
                                                               qreal Ratio)
{
    // Pictures are drawn for one pixel ratio; a new ratio makes them all unusable.
    if (Ratio != textRatio) {
        ForgetTexts();
        textRatio = Ratio;
    }
    if (const auto found = Entry.Texts.find(Text); found != Entry.Texts.end())
        return found->second;
    // A text from the last generation moves into the current one, key and picture, without being
    // drawn again. Keep counts its bytes anew, because the count covers only the current
    // generation.
    if (const auto older = Entry.Older.find(Text); older != Entry.Older.end()) {
        auto node = Entry.Older.extract(older);
        return Keep(Entry, std::move(node.key()), std::move(node.mapped()));
    }
    const QString text = Text.toString();
    const QFontMetrics metrics(Entry.Made);
    // The box, advance width by font height, is what alignment uses. boundingRect is relative to
    // the baseline, so shifting it down by the ascent puts it in box coordinates.
    const QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    // The ink may reach beyond the box (italics, overhanging letters).
    const QRect ink = box | metrics.boundingRect(text).translated(0, metrics.ascent());
    // The image's size is in device pixels, while its pixel ratio lets the painter below work in
    // logical ones.
    QImage image(ink.size() * Ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(Entry.Made);
    painter.setPen(Entry.Font.PenColor());
    // The baseline sits at the ascent in box coordinates; subtracting the ink's top-left puts the
    // ink's corner at the image's origin.
    painter.drawText(QPoint(-ink.left(), metrics.ascent() - ink.top()), text);
    painter.end();
    const qint64 bytes = image.sizeInBytes();
    return Keep(
        Entry, text,
        TextPicture{QPixmap::fromImage(std::move(image)), ink.topLeft(), box.size(), bytes});
}

const TOvcCellPainter::TextPicture& TOvcCellPainter::Keep(FontEntry& Entry, QString Text,
                                                          TextPicture Picture)
{
    // The new generation starts before adding, so a picture bigger than MostTextBytes is still
    // kept alone. For example, with 3.9 MiB counted, a 0.2 MiB picture first turns the 3.9 MiB
    // into Older, and the count becomes 0.2 MiB.
    if (textBytes + Picture.Bytes > MostTextBytes)
        NewGeneration();
    textBytes += Picture.Bytes;
    // References to unordered_map elements survive rehashing, so the result stays valid until its
    // generation is dropped or the fonts are cleared.
    return Entry.Texts.insert_or_assign(std::move(Text), std::move(Picture)).first->second;
}

void TOvcCellPainter::NewGeneration()
{
    for (FontEntry& entry : fonts)
        entry.Older = std::exchange(entry.Texts, {});
    textBytes = 0;
}

void TOvcCellPainter::ForgetTexts()
{
    for (FontEntry& entry : fonts) {
        entry.Texts.clear();
        entry.Older.clear();
    }
    textBytes = 0;
}
