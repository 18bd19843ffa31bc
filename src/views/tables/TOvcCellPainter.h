#pragma once

#include "platform/gui/TColor.h"
#include "views/TRGlyphStrip.h"
#include "views/tables/TOvcCellAttributes.h"
#include "views/tables/TOvcGridPen.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <unordered_map>
#include <vector>

class QPainter;
class QRect;

// Draws the parts of one table cell. It keeps the fonts it has made and the
// texts it has drawn lately as pictures, so that painting a table again neither
// builds a font nor lays out a text per cell: a cell's text is one copy. Texts
// go in generations of at most MostTextBytes: a text drawn in the current or
// the last generation is kept, the others are dropped when a new one starts.
class TOvcCellPainter
{
public:
    static constexpr qint64 MostTextBytes = 4 * 1024 * 1024;

    // The part of a cell's Rect that Grid's lines on its right and bottom
    // edges leave.
    static QRect InsideLines(const QRect& Rect, const TOvcGridPen& Grid);
    // The part of a cell's Area that its text is placed in and cut to.
    static QRect TextArea(const QRect& Area);
    // Grid's lines on the right and bottom edges of Rect.
    void PaintLines(QPainter& Painter, const QRect& Rect, const TOvcGridPen& Grid) const;
    // One line, one pixel wide or high, when Grid draws lines of that kind.
    void PaintVerticalLine(QPainter& Painter, const QRect& Line, const TOvcGridPen& Grid) const;
    void PaintHorizontalLine(QPainter& Painter, const QRect& Line, const TOvcGridPen& Grid) const;
    void PaintBackground(QPainter& Painter, const QRect& Area, TColor Color) const;
    // Cut at Area's edges. Word-wrapped texts are laid out at every paint.
    void PaintText(QPainter& Painter, const QRect& Area, QStringView Text,
                   const TOvcCellAttributes& Attributes, bool WordWrap);
    // Nothing for a number outside the strip's active glyphs.
    void PaintGlyph(QPainter& Painter, const QRect& Area, const TRGlyphStrip& Glyphs, int Glyph,
                    TOvcTblAdjust Adjust) const;
    // A one-pixel frame just inside Area.
    void PaintOutline(QPainter& Painter, const QRect& Area, const TOvcGridPen& Pen) const;

private:
    // A text drawn once: Picture shows the ink, Offset places it against the
    // text's box, which is what alignment places in a cell.
    struct TextPicture
    {
        QPixmap Picture;
        QPoint Offset;
        QSize Box;
        qint64 Bytes = 0;
    };
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(QStringView Text) const { return qHash(Text); }
    };
    using TextCache = std::unordered_map<QString, TextPicture, TextHash, std::equal_to<>>;
    struct FontEntry
    {
        TRFont Font;
        QFont Made;
        TextCache Texts; // this generation
        TextCache Older; // the last one
    };

    void PaintLine(QPainter& Painter, const QRect& Line, const TOvcGridPen& Grid) const;
    FontEntry& EntryFor(const TRFont& Font);
    const TextPicture& PictureOf(FontEntry& Entry, QStringView Text, qreal Ratio);
    const TextPicture& Keep(FontEntry& Entry, QString Text, TextPicture Picture);
    void NewGeneration();
    void ForgetTexts();

    std::vector<FontEntry> fonts;
    qint64 textBytes = 0;
    qreal textRatio = 1;
};
