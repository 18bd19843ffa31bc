/*
 * Converts between layout setting values and the text of their elements. Writers append value
 * elements with XmlAddValue. Readers fall back rather than fail: text that is no integer reads as
 * 0, an unknown alignment or adjustment name gives no value, and coordinates are limited to
 * LayoutBounds. Enum names sit in arrays whose index is the enum value, used in both directions.
 */
#include "views/layoutfile/XmlFunctions.h"

#include "foundation/IntegerText.h"
#include "foundation/TextCompare.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <array>

namespace {
// The index is the TAlignment value: taLeftJustify is 0 and taCenter is 2.
constexpr std::array<QStringView, 3> AlignmentNames{u"taLeftJustify", u"taRightJustify",
                                                    u"taCenter"};

// The index is the TOvcTblAdjust value: otaDefault is 0 and otaBottomRight is 9.
constexpr std::array<QStringView, 10> AdjustmentNames{
    u"otaDefault", u"otaTopLeft",     u"otaTopCenter",  u"otaTopRight",     u"otaCenterLeft",
    u"otaCenter",  u"otaCenterRight", u"otaBottomLeft", u"otaBottomCenter", u"otaBottomRight"};

// The value numbered as the first of Names that equals Name, ASCII case ignored.
template <class Enum, std::size_t Count>
std::optional<Enum> ValueOfName(const std::array<QStringView, Count>& Names, QStringView Name)
{
    const auto found = std::find_if(Names.begin(), Names.end(), [Name](QStringView candidate) {
        return SameCompareText(candidate, Name);
    });
    if (found == Names.end())
        return std::nullopt;
    // The match's distance from the start becomes the value. Example: "otacenter" matches index 5
    // and gives TOvcTblAdjust(5).
    return Enum(found - Names.begin());
}
} // namespace

// The text node is made even for an empty Value, so every value element holds one text node.
void XmlAddValue(QDomElement& Element, const QString& Name, const QString& Value)
{
    QDomDocument document = Element.ownerDocument();
    QDomElement child = document.createElement(Name);
    child.appendChild(document.createTextNode(Value));
    Element.appendChild(child);
}

void XmlSaveFont(QDomElement& FontElement, const TRFont& Font)
{
    XmlAddValue(FontElement, QStringLiteral("name"), Font.Name);
    XmlAddValue(FontElement, QStringLiteral("color"), QString::number(Font.Color));
    XmlAddValue(FontElement, QStringLiteral("size"), QString::number(Font.Size));
    const std::array<std::pair<bool, QString>, 4> styles{{
        {Font.Bold, QStringLiteral("fsBold")},
        {Font.Italic, QStringLiteral("fsItalic")},
        {Font.Underline, QStringLiteral("fsUnderline")},
        {Font.StrikeOut, QStringLiteral("fsStrikeOut")},
    }};
    // Only set styles are written, so a font without styles writes no "style" element.
    for (const auto& [set, name] : styles) {
        if (set)
            XmlAddValue(FontElement, QStringLiteral("style"), name);
    }
}

void XmlLoadFont(const QDomElement& FontElement, TRFont& Font)
{
    // Styles are cleared first because only set ones are written. Name, colour and size are not
    // reset, so when one of those elements is absent the previous value stays.
    Font.Bold = Font.Italic = Font.Underline = Font.StrikeOut = false;
    for (QDomElement child = FontElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        const QString text = child.text();
        if (SameCompareText(name, u"name")) {
            Font.Name = text;
        } else if (SameCompareText(name, u"color")) {
            Font.Color = XmlToInteger(text);
        } else if (SameCompareText(name, u"size")) {
            Font.Size = XmlToInteger(text);
        } else if (SameCompareText(name, u"style")) {
            // Style text is compared exactly, case included, unlike the element names; an unknown
            // style is skipped.
            if (text == u"fsBold")
                Font.Bold = true;
            else if (text == u"fsItalic")
                Font.Italic = true;
            else if (text == u"fsUnderline")
                Font.Underline = true;
            else if (text == u"fsStrikeOut")
                Font.StrikeOut = true;
        }
    }
}

QString AlignmentToStr(TAlignment Alignment)
{
    // at() raises std::out_of_range for a value outside the name table instead of reading past it.
    return AlignmentNames.at(std::size_t(Alignment)).toString();
}

std::optional<TAlignment> StrToAlignment(QStringView Name)
{
    return ValueOfName<TAlignment>(AlignmentNames, Name);
}

QString AdjustmentToStr(TOvcTblAdjust Adjustment)
{
    return AdjustmentNames.at(std::size_t(Adjustment)).toString();
}

std::optional<TOvcTblAdjust> StrToAdjustment(QStringView Name)
{
    return ValueOfName<TOvcTblAdjust>(AdjustmentNames, Name);
}

int XmlToInteger(QStringView Text)
{
    // Falls back to 0 when the text is no integer, so a broken number never stops a load.
    return TextToIntDef(Text, 0);
}

int XmlToCoordinate(QStringView Text)
{
    // Example: "40000" gives 32767 and "-40000" gives -32767; XmlToExtent turns "-20" into 0.
    return std::clamp(XmlToInteger(Text), -LayoutBounds::MostCoordinate,
                      LayoutBounds::MostCoordinate);
}

int XmlToExtent(QStringView Text)
{
    return std::clamp(XmlToInteger(Text), 0, LayoutBounds::MostCoordinate);
}

bool XmlToBoolean(QStringView Text)
{
    // Only "true" in any case counts; "1" or "yes" read as false. The "True" that BooleanToXml
    // writes reads back as true.
    return IsSameText(Text, u"true");
}

QString BooleanToXml(bool Value)
{
    return Value ? QStringLiteral("True") : QStringLiteral("False");
}
