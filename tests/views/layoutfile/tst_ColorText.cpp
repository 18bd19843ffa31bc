/*
 * Tests the conversion between colour values and their text. A named identifier converts both
 * ways, and reading it ignores case. A value with no name is written as "$" and eight upper-case
 * hexadecimal digits. Reading also accepts decimal numbers, negative ones included, with leading
 * blanks, and hexadecimal written with "$", "0x" or "x". Any other text raises an error whose
 * message quotes the input.
 */
#include "views/layoutfile/ColorText.h"

#include "support/RaisedMessage.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ColorText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identifiersBothWays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("value");

        // No two rows share a value, so writing each value has exactly one name to give back.
        // 0xFF000019 has no row and is used below as the unnamed system value.
        const std::pair<const char*, quint32> identifiers[] = {
            {"clBlack", 0x00000000},
            {"clMaroon", 0x00000080},
            {"clGreen", 0x00008000},
            {"clOlive", 0x00008080},
            {"clNavy", 0x00800000},
            {"clPurple", 0x00800080},
            {"clTeal", 0x00808000},
            {"clGray", 0x00808080},
            {"clSilver", 0x00C0C0C0},
            {"clRed", 0x000000FF},
            {"clLime", 0x0000FF00},
            {"clYellow", 0x0000FFFF},
            {"clBlue", 0x00FF0000},
            {"clFuchsia", 0x00FF00FF},
            {"clAqua", 0x00FFFF00},
            {"clWhite", 0x00FFFFFF},
            {"clMoneyGreen", 0x00C0DCC0},
            {"clSkyBlue", 0x00F0CAA6},
            {"clCream", 0x00F0FBFF},
            {"clMedGray", 0x00A4A0A0},
            {"clActiveBorder", 0xFF00000A},
            {"clActiveCaption", 0xFF000002},
            {"clAppWorkSpace", 0xFF00000C},
            {"clBackground", 0xFF000001},
            {"clBtnFace", 0xFF00000F},
            {"clBtnHighlight", 0xFF000014},
            {"clBtnShadow", 0xFF000010},
            {"clBtnText", 0xFF000012},
            {"clCaptionText", 0xFF000009},
            {"clDefault", 0x20000000},
            {"clGradientActiveCaption", 0xFF00001B},
            {"clGradientInactiveCaption", 0xFF00001C},
            {"clGrayText", 0xFF000011},
            {"clHighlight", 0xFF00000D},
            {"clHighlightText", 0xFF00000E},
            {"clHotLight", 0xFF00001A},
            {"clInactiveBorder", 0xFF00000B},
            {"clInactiveCaption", 0xFF000003},
            {"clInactiveCaptionText", 0xFF000013},
            {"clInfoBk", 0xFF000018},
            {"clInfoText", 0xFF000017},
            {"clMenu", 0xFF000004},
            {"clMenuBar", 0xFF00001E},
            {"clMenuHighlight", 0xFF00001D},
            {"clMenuText", 0xFF000007},
            {"clNone", 0x1FFFFFFF},
            {"clScrollBar", 0xFF000000},
            {"cl3DDkShadow", 0xFF000015},
            {"cl3DLight", 0xFF000016},
            {"clWindow", 0xFF000005},
            {"clWindowFrame", 0xFF000006},
            {"clWindowText", 0xFF000008},
        };
        // Each data row is named after its identifier, so a failure names the colour.
        for (const auto& [name, value] : identifiers)
            QTest::newRow(name) << QString::fromLatin1(name) << value;
    }
    void identifiersBothWays()
    {
        QFETCH(QString, name);
        QFETCH(quint32, value);

        QCOMPARE(ColorToText(TColor(value)), name);
        QCOMPARE(quint32(TextToColor(name)), value);
        // Upper- and lower-case spellings must read as the same value as the exact name.
        QCOMPARE(quint32(TextToColor(name.toUpper())), value);
        QCOMPARE(quint32(TextToColor(name.toLower())), value);
    }

    void otherValuesAsHexadecimal_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");

        // Only values with no identifier fall back to hexadecimal, and the digits are always
        // eight, so 1 becomes $00000001.
        QTest::newRow("plain colour without a name") << 0x00B9FFFFu << u"$00B9FFFF"_s;
        QTest::newRow("lower-case digits written upper") << 0x00ABCDEFu << u"$00ABCDEF"_s;
        QTest::newRow("system colour without a name") << 0xFF000019u << u"$FF000019"_s;
        QTest::newRow("all bits") << 0xFFFFFFFFu << u"$FFFFFFFF"_s;
        QTest::newRow("small value padded") << 0x00000001u << u"$00000001"_s;
    }
    void otherValuesAsHexadecimal()
    {
        QFETCH(quint32, value);
        QFETCH(QString, text);

        QCOMPARE(ColorToText(TColor(value)), text);
        // The written hexadecimal must read back to the same 32-bit value, so the two directions
        // round-trip.
        QCOMPARE(quint32(TextToColor(text)), value);
    }

    void readsIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("value");

        QTest::newRow("decimal") << u"32768"_s << 0x00008000u;
        // A negative decimal wraps to 32 bits: 4294967296 - 16777197 = 4278190099 = 0xFF000013.
        QTest::newRow("negative decimal") << u"-16777197"_s << 0xFF000013u;
        QTest::newRow("leading blanks") << u"  255"_s << 0x000000FFu;
        QTest::newRow("dollar hexadecimal, lower case") << u"$ff"_s << 0x000000FFu;
        QTest::newRow("0x hexadecimal") << u"0x10"_s << 0x00000010u;
        // A bare "x" prefix is also read as hexadecimal, so "x10" is 16.
        QTest::newRow("x hexadecimal") << u"x10"_s << 0x00000010u;
        QTest::newRow("zero") << u"0"_s << 0u;
        QTest::newRow("minus zero") << u"-0"_s << 0u;
    }
    void readsIntegers()
    {
        QFETCH(QString, text);
        QFETCH(quint32, value);

        QCOMPARE(quint32(TextToColor(text)), value);
    }

    void otherTextsRaise_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << QString();
        QTest::newRow("unknown identifier") << u"clNothing"_s;
        // Leading blanks are accepted before digits (see "  255" above) but not before an
        // identifier.
        QTest::newRow("identifier with a blank") << u" clRed"_s;
        QTest::newRow("trailing letter") << u"12a"_s;
        // Trailing blanks are rejected, unlike leading ones.
        QTest::newRow("trailing blank") << u"12 "_s;
        QTest::newRow("dollar alone") << u"$"_s;
        // Both rows need 33 bits: $100000000 and 4294967296 are each 2^32.
        QTest::newRow("beyond 32 bits") << u"$100000000"_s;
        QTest::newRow("decimal beyond 32 bits") << u"4294967296"_s;
    }
    void otherTextsRaise()
    {
        QFETCH(QString, text);

        // The expected message wraps the input in single quotes, the empty string included.
        QCOMPARE(RaisedMessage([&] { TextToColor(text); }),
                 u'\'' + text + u"' is not a valid integer value"_s);
    }
};

// Colour conversion needs no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(tst_ColorText)
#include "tst_ColorText.moc"
