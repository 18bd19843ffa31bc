/*
 * Converts colours to and from the text used in layout files. Both directions search one table of
 * 52 named colours first. A colour is written as the first name whose value equals it, and a text
 * is read as the first name that SameCompareText matches. Any other colour is written as "$"
 * followed by eight upper-case hex digits. Any other text is read as an integer through
 * TextToIntDef, and the function throws an Exception when the text is no integer.
 */
#include "views/layoutfile/ColorText.h"

#include "foundation/IntegerText.h"
#include "foundation/TextCompare.h"
#include "platform/Exception.h"

#include <array>
#include <optional>

namespace {
// Pairs a colour's name, as written in the file, with its colour value.
struct ColorIdentifier
{
    QStringView Name;
    TColor Value;
};

using namespace Colors;

// In the order in which a value is looked up: the first name of a value wins.
constexpr std::array<ColorIdentifier, 52> Identifiers{{
    {u"clBlack", clBlack},
    {u"clMaroon", clMaroon},
    {u"clGreen", clGreen},
    {u"clOlive", clOlive},
    {u"clNavy", clNavy},
    {u"clPurple", clPurple},
    {u"clTeal", clTeal},
    {u"clGray", clGray},
    {u"clSilver", clSilver},
    {u"clRed", clRed},
    {u"clLime", clLime},
    {u"clYellow", clYellow},
    {u"clBlue", clBlue},
    {u"clFuchsia", clFuchsia},
    {u"clAqua", clAqua},
    {u"clWhite", clWhite},
    {u"clMoneyGreen", clMoneyGreen},
    {u"clSkyBlue", clSkyBlue},
    {u"clCream", clCream},
    {u"clMedGray", clMedGray},
    {u"clActiveBorder", clActiveBorder},
    {u"clActiveCaption", clActiveCaption},
    {u"clAppWorkSpace", clAppWorkSpace},
    {u"clBackground", clBackground},
    {u"clBtnFace", clBtnFace},
    {u"clBtnHighlight", clBtnHighlight},
    {u"clBtnShadow", clBtnShadow},
    {u"clBtnText", clBtnText},
    {u"clCaptionText", clCaptionText},
    {u"clDefault", clDefault},
    {u"clGradientActiveCaption", clGradientActiveCaption},
    {u"clGradientInactiveCaption", clGradientInactiveCaption},
    {u"clGrayText", clGrayText},
    {u"clHighlight", clHighlight},
    {u"clHighlightText", clHighlightText},
    {u"clHotLight", clHotLight},
    {u"clInactiveBorder", clInactiveBorder},
    {u"clInactiveCaption", clInactiveCaption},
    {u"clInactiveCaptionText", clInactiveCaptionText},
    {u"clInfoBk", clInfoBk},
    {u"clInfoText", clInfoText},
    {u"clMenu", clMenu},
    {u"clMenuBar", clMenuBar},
    {u"clMenuHighlight", clMenuHighlight},
    {u"clMenuText", clMenuText},
    {u"clNone", clNone},
    {u"clScrollBar", clScrollBar},
    {u"cl3DDkShadow", cl3DDkShadow},
    {u"cl3DLight", cl3DLight},
    {u"clWindow", clWindow},
    {u"clWindowFrame", clWindowFrame},
    {u"clWindowText", clWindowText},
}};
} // namespace

QString ColorToText(TColor Color)
{
    // The search is linear, so when two names share a value the earlier one is written; the
    // table's order therefore fixes the output.
    for (const ColorIdentifier& identifier : Identifiers) {
        if (identifier.Value == Color)
            return identifier.Name.toString();
    }
    // A colour with no name is printed as an unsigned 32-bit value, zero-padded and upper-cased;
    // for example, 0x00FF8000 becomes "$00FF8000".
    return u'$' + QStringLiteral("%1").arg(quint32(Color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor TextToColor(QStringView Text)
{
    // Names are tried before any number, so a text that names a colour never reaches the integer
    // parse.
    for (const ColorIdentifier& identifier : Identifiers) {
        if (SameCompareText(identifier.Name, Text))
            return identifier.Value;
    }
    // Every 32-bit value is a colour, so the one integer that cannot be told
    // from the default is read a second time with another default.
    const int value = TextToIntDef(Text, 0);
    // For example, "0" yields 0 with either default, so it returns black's value 0; "abc" yields 0
    // and then 1, so it throws.
    if (value == 0 && TextToIntDef(Text, 1) == 1)
        throw Exception(u'\'' + Text.toString() + QStringLiteral("' is not a valid integer value"));
    // A number is accepted even when it equals a named colour's value; only the name lookup is
    // skipped.
    return TColor(value);
}
