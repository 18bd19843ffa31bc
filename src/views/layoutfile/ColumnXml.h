#pragma once

#include "views/tables/TOvcTblAdjust.h"

#include <QString>
#include <QStringView>

#include <optional>

class QDomElement;
class TOvcTable;

// The "column" element of the table views and the cells it describes.

// How a "number" element applies to a column: it sets the identity and gives
// the column the cell of that kind (a glyph cell for 1, else a text cell), or
// it sets the identity only.
enum class XmlColumnNumber { ReplacesCell, IdOnly };

// Appends the "column" element of the column at display position Index:
// "position", "number", "width", "visible", for a text cell "font" and
// "word_wrap", for a text or glyph cell "color" and "align", then
// "header_font", "caption", "header_color" and "header_align".
void XmlSaveColumn(const TOvcTable& Table, QDomElement& ParentElement, int Index);
// Applies a "column" element. Children before any "position", and those of a
// position outside the table's columns, are skipped; names are compared by
// IsSameText and unknown names skipped. A colour text that is no colour
// raises Exception, leaving what was applied before it.
void XmlLoadColumn(TOvcTable& Table, const QDomElement& ColumnElement,
                   XmlColumnNumber Number = XmlColumnNumber::ReplacesCell);

// Gives the column at display position Index a text cell with the table's
// default look, unless it has one.
void MakeStringCell(TOvcTable& Table, int Index);
// Gives the column at display position Index a glyph cell showing the
// program's glyph strip, unless it has one.
void MakeGlyphCell(TOvcTable& Table, int Index);
