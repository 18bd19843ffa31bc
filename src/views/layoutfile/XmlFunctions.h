#pragma once

#include "platform/gui/TAlignment.h"
#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"
#include "views/tables/TOvcTblAdjust.h"

#include <QString>
#include <QStringView>

#include <optional>

class QDomElement;

// The element functions that every view uses for its part of a layout file.
// A value is the text of a child element that holds one text node.

// Appends to Element a child Name holding Value (also when Value is empty).
void XmlAddValue(QDomElement& Element, const QString& Name, const QString& Value);

// "name", "color" (signed decimal), "size", then one "style" per style set,
// in the order fsBold, fsItalic, fsUnderline, fsStrikeOut.
void XmlSaveFont(QDomElement& FontElement, const TRFont& Font);
// Clears every style first; then takes "name", "color", "size" (0 for a text
// that is no integer) and each "style" whose text is exactly a style name.
// Element names by CompareText.
void XmlLoadFont(const QDomElement& FontElement, TRFont& Font);

// "taLeftJustify", "taRightJustify" or "taCenter".
QString AlignmentToStr(TAlignment Alignment);
// The alignment of that name, ASCII case ignored; nothing for any other text.
std::optional<TAlignment> StrToAlignment(QStringView Name);

// "otaDefault" .. "otaBottomRight", in the order of their values.
QString AdjustmentToStr(TOvcTblAdjust Adjustment);
// The adjustment of that name, ASCII case ignored; nothing for any other text.
std::optional<TOvcTblAdjust> StrToAdjustment(QStringView Name);

// An integer value: 0 for a text that is not an integer.
int XmlToInteger(QStringView Text);

namespace LayoutBounds {
// Window systems place widgets within 16-bit coordinates; larger values from a
// file would overflow rectangle arithmetic and ask for giant surfaces.
inline constexpr int MostCoordinate = 32767;
} // namespace LayoutBounds

// A left or top from a layout: the integer value, limited to
// -MostCoordinate .. MostCoordinate.
int XmlToCoordinate(QStringView Text);
// A width or height from a layout: the integer value, limited to 0 .. MostCoordinate.
int XmlToExtent(QStringView Text);

// A boolean value: True exactly when the text is "true", case ignored.
bool XmlToBoolean(QStringView Text);
// "True" or "False".
QString BooleanToXml(bool Value);
