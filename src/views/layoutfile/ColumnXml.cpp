/*
 * Reads and writes the "column" element of a table view, one column at a time. XmlSaveColumn
 * collects the column's cell, its header settings and the table's heading for that display
 * position, and appends them as value elements. XmlLoadColumn walks a saved element's children,
 * keeps track of the latest "position", and passes each later child to LoadColumnValue for that
 * column. A "number" child may swap the column's default cell through MakeGlyphCell or
 * MakeStringCell, and later children then apply to the new cell.
 */
#include "views/layoutfile/ColumnXml.h"

#include "foundation/TextCompare.h"
#include "views/Pictures.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/XmlFunctions.h"
#include "views/tables/TOvcTable.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
// Wraps the font's values in a child named Name, so one column can hold both "font" and
// "header_font".
void AddFont(QDomElement& Element, const QString& Name, const TRFont& Font)
{
    QDomElement font = Element.ownerDocument().createElement(Name);
    XmlSaveFont(font, Font);
    Element.appendChild(font);
}

// First grows the table's heading list with the headings the table reports now, so the columns
// before Position keep their captions. Example: an empty list and Position 2 appends the headings
// of 0, 1 and 2, then the third is replaced.
void SetHeading(TOvcTable& Table, int Position, const QString& Text)
{
    QStringList& headings = Table.LockedRowsCell().Headings;
    while (headings.size() <= Position)
        headings.append(Table.GetColumnHeading(int(headings.size())));
    headings[Position] = Text;
}

// With IdOnly only the column id changes. With ReplacesCell the settings, when present, take the
// number too, and the default cell becomes a glyph cell for 1 or a text cell otherwise; a cell
// already of that kind is kept.
void LoadNumber(TOvcTable& Table, int Position, int Number, XmlColumnNumber Rule)
{
    TOvcTableColumn& column = Table.Column(Position);
    column.SetColumnId(Number);
    if (Rule == XmlColumnNumber::IdOnly)
        return;
    if (TRExtraColumnSettings* settings = column.ColumnObject())
        settings->SetColumnNumber(Number);
    if (Number == 1)
        MakeGlyphCell(Table, Position);
    else
        MakeStringCell(Table, Position);
}

// One child of a "column" element whose position is a column of Table.
void LoadColumnValue(TOvcTable& Table, int Position, const QDomElement& Value, XmlColumnNumber Rule)
{
    // These are looked up again for each child, so they already point to a cell swapped by an
    // earlier "number" child. A value whose target is null is dropped.
    TOvcTableColumn& column = Table.Column(Position);
    TOvcTableCell* cell = column.DefaultCell();
    TOvcTCString* textCell = column.StringCell();
    TRExtraColumnSettings* settings = column.ColumnObject();
    const QString name = Value.tagName();
    const QString text = Value.text();
    if (IsSameText(name, u"number")) {
        LoadNumber(Table, Position, XmlToInteger(text), Rule);
    } else if (IsSameText(name, u"visible")) {
        column.SetHidden(!XmlToBoolean(text));
    } else if (IsSameText(name, u"width")) {
        column.SetWidth(XmlToInteger(text));
    } else if (IsSameText(name, u"font")) {
        if (textCell)
            XmlLoadFont(Value, textCell->Font);
    } else if (IsSameText(name, u"word_wrap")) {
        if (textCell)
            textCell->UseWordWrap = XmlToBoolean(text);
    } else if (IsSameText(name, u"color")) {
        // A colour text that is no colour raises Exception from TextToColor, whereas an unknown
        // alignment name below is only skipped.
        if (cell)
            cell->Color = TextToColor(text);
    } else if (IsSameText(name, u"align")) {
        if (const std::optional<TOvcTblAdjust> adjust = StrToAdjustment(text); cell && adjust)
            cell->Adjust = *adjust;
    } else if (IsSameText(name, u"header_font")) {
        if (settings)
            XmlLoadFont(Value, settings->HeaderFont());
    } else if (IsSameText(name, u"caption")) {
        // The caption goes to the table's heading list, not to the settings, so it applies even to
        // a column without settings.
        SetHeading(Table, Position, text);
    } else if (IsSameText(name, u"header_color")) {
        if (settings)
            settings->SetHeaderColor(TextToColor(text));
    } else if (IsSameText(name, u"header_align")) {
        if (const std::optional<TOvcTblAdjust> adjust = StrToAdjustment(text); settings && adjust)
            settings->SetHeaderAdjust(*adjust);
    }
}
} // namespace

// Writes in the order XmlLoadColumn reads in one pass: "position" first, so the later children
// know their column, and "number" before the cell values, so a cell swap on load happens before
// font, colour and alignment reach the cell.
void XmlSaveColumn(const TOvcTable& Table, QDomElement& ParentElement, int Index)
{
    const TOvcTableColumn& column = Table.Column(Index);
    QDomElement element = ParentElement.ownerDocument().createElement(QStringLiteral("column"));
    XmlAddValue(element, QStringLiteral("position"), QString::number(Index));
    XmlAddValue(element, QStringLiteral("number"), QString::number(column.ColumnId()));
    XmlAddValue(element, QStringLiteral("width"), QString::number(column.Width()));
    XmlAddValue(element, QStringLiteral("visible"), BooleanToXml(!column.Hidden()));
    if (const TOvcTCString* textCell = column.StringCell()) {
        AddFont(element, QStringLiteral("font"), textCell->Font);
        XmlAddValue(element, QStringLiteral("word_wrap"), BooleanToXml(textCell->UseWordWrap));
    }
    if (const TOvcTableCell* cell = column.DefaultCell()) {
        XmlAddValue(element, QStringLiteral("color"), ColorToText(cell->Color));
        XmlAddValue(element, QStringLiteral("align"), AdjustmentToStr(cell->Adjust));
    }
    // A column without settings writes the look its header is painted with.
    const TRExtraColumnSettings unset(column.ColumnId());
    const TRExtraColumnSettings& settings = column.ColumnObject() ? *column.ColumnObject() : unset;
    AddFont(element, QStringLiteral("header_font"), settings.HeaderFont());
    XmlAddValue(element, QStringLiteral("caption"), Table.GetColumnHeading(Index));
    XmlAddValue(element, QStringLiteral("header_color"), ColorToText(settings.HeaderColor()));
    XmlAddValue(element, QStringLiteral("header_align"), AdjustmentToStr(settings.HeaderAdjust()));
    ParentElement.appendChild(element);
}

void XmlLoadColumn(TOvcTable& Table, const QDomElement& ColumnElement, XmlColumnNumber Number)
{
    // The value -1 means no position has been seen, so children before the first "position" are
    // skipped. A later "position" retargets the children after it. A position text that is no
    // integer reads as 0, the first column.
    int position = -1;
    for (QDomElement child = ColumnElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (IsSameText(child.tagName(), u"position"))
            position = XmlToInteger(child.text());
        else if (position >= 0 && position < Table.ColCount())
            LoadColumnValue(Table, position, child, Number);
    }
}

// The new cell is handed to the column and replaces any other default cell, such as a glyph cell.
// A column that already has a text cell keeps it, with its font and word wrap.
void MakeStringCell(TOvcTable& Table, int Index)
{
    TOvcTableColumn& column = Table.Column(Index);
    if (!column.StringCell())
        column.SetDefaultCell(std::make_unique<TOvcTCString>());
}

// An existing glyph cell is kept as it is. Otherwise the new cell shows the program's glyph strip
// picture, with Glyphs::GlyphCount passed for both counts of TRGlyphStrip.
void MakeGlyphCell(TOvcTable& Table, int Index)
{
    TOvcTableColumn& column = Table.Column(Index);
    if (column.GlyphCell())
        return;
    auto cell = std::make_unique<TOvcTCGlyph>();
    cell->Glyphs =
        TRGlyphStrip{LoadPicture(PictureId::GlyphStrip), Glyphs::GlyphCount, Glyphs::GlyphCount};
    column.SetDefaultCell(std::move(cell));
}
