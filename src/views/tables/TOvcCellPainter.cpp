#include "views/tables/TOvcCellPainter.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {
// Pixels between a text and the cell's left and right edges.
constexpr int TextMargin = 2;
// Fonts kept before the cache starts again.
constexpr std::size_t MostFonts = 16;

Qt::Alignment ToQtAlignment(TOvcTblAdjust Adjust)
{
    switch (Adjust) {
    case TOvcTblAdjust::otaTopLeft:
        return Qt::AlignTop | Qt::AlignLeft;
    case TOvcTblAdjust::otaTopCenter:
        return Qt::AlignTop | Qt::AlignHCenter;
    case TOvcTblAdjust::otaTopRight:
        return Qt::AlignTop | Qt::AlignRight;
    case TOvcTblAdjust::otaCenter:
        return Qt::AlignCenter;
    case TOvcTblAdjust::otaCenterRight:
        return Qt::AlignVCenter | Qt::AlignRight;
    case TOvcTblAdjust::otaBottomLeft:
        return Qt::AlignBottom | Qt::AlignLeft;
    case TOvcTblAdjust::otaBottomCenter:
        return Qt::AlignBottom | Qt::AlignHCenter;
    case TOvcTblAdjust::otaBottomRight:
        return Qt::AlignBottom | Qt::AlignRight;
    case TOvcTblAdjust::otaDefault:
    case TOvcTblAdjust::otaCenterLeft:
        break;
    }
    return Qt::AlignVCenter | Qt::AlignLeft;
}

void DrawLine(QPainter& Painter, const QLine& Line, const TOvcGridPen& Pen)
{
    Painter.setPen(QPen(ToQColor(Pen.NormalColor), 0, Pen.Style));
    Painter.drawLine(Line);
}
} // namespace

QRect TOvcCellPainter::PaintBackground(QPainter& Painter, const QRect& Rect, TColor Color,
                                       const TOvcGridPen& Grid) const
{
    Painter.fillRect(Rect, ToQColor(Color, Qt::white));
    const bool vertical =
        Grid.Effect == TOvcGridEffect::geBoth || Grid.Effect == TOvcGridEffect::geVertical;
    const bool horizontal =
        Grid.Effect == TOvcGridEffect::geBoth || Grid.Effect == TOvcGridEffect::geHorizontal;
    QRect area = Rect;
    if (vertical) {
        DrawLine(Painter, QLine(Rect.topRight(), Rect.bottomRight()), Grid);
        area.setRight(Rect.right() - 1);
    }
    if (horizontal) {
        DrawLine(Painter, QLine(Rect.bottomLeft(), Rect.bottomRight()), Grid);
        area.setBottom(Rect.bottom() - 1);
    }
    return area;
}

void TOvcCellPainter::PaintText(QPainter& Painter, const QRect& Area, QStringView Text,
                                const TOvcCellAttributes& Attributes, bool WordWrap)
{
    if (Text.isEmpty())
        return;
    const QFont& font = FontFor(Attributes.Font);
    if (Painter.font() != font)
        Painter.setFont(font);
    const QColor color = Attributes.Font.PenColor();
    if (Painter.pen().color() != color || Painter.pen().style() != Qt::SolidLine)
        Painter.setPen(color);
    const int flags =
        int(ToQtAlignment(Attributes.Adjust)) | (WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    Painter.drawText(Area.adjusted(TextMargin, 0, -TextMargin, 0), flags,
                     QString::fromRawData(Text.data(), Text.size()));
}

void TOvcCellPainter::PaintGlyph(QPainter& Painter, const QRect& Area, const TRGlyphStrip& Glyphs,
                                 int Glyph, TOvcTblAdjust Adjust) const
{
    if (Glyph < 0 || Glyph >= std::min(Glyphs.ActiveCount, Glyphs.Count) || Glyphs.Bitmap.isNull())
        return;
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
    Painter.drawRect(Area.adjusted(0, 0, -1, -1));
}

const QFont& TOvcCellPainter::FontFor(const TRFont& Font)
{
    for (const auto& [kept, made] : fonts) {
        if (kept == Font)
            return made;
    }
    if (fonts.size() >= MostFonts)
        fonts.clear();
    return fonts.emplace_back(Font, Font.ToQFont()).second;
}
