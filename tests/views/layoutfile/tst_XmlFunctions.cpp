/*
 * Checks the helpers that write and read layout values: element values, fonts, alignment and
 * adjustment names, booleans, and integers with bounds. Writing is checked on the compact text of
 * an element's children, and reading on elements parsed from text, so both sides go through the
 * XML writer and reader. Fonts are saved and loaded back. They are also loaded over a font whose
 * fields are all set, so each row shows which fields the loader changes. Name lookups are tested
 * in both directions and with other letter case, and unknown names must give std::nullopt.
 */
#include "views/layoutfile/XmlFunctions.h"

#include "views/layoutfile/XmlDocumentText.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The compact text of Element's children.
QString ChildrenText(const QDomElement& Element)
{
    QDomDocument document;
    // Element is copied into a fresh document because CompactXmlText takes a whole document.
    document.appendChild(document.importNode(Element, true));
    const QString text = CompactXmlText(document);
    const QString open = u'<' + Element.tagName() + u'>';
    // The text is cut after the start tag and before the end tag, which is one character longer:
    // for <font>, 6 characters go before the children and 7 are chopped off the end. This needs a
    // start tag without attributes, as every element built here has.
    return text.mid(text.indexOf(open) + open.size()).chopped(open.size() + 1);
}
} // namespace

class tst_XmlFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addValueHoldsOneTextNode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << u"Track"_s;
        // An empty value must still give one text node, written as <caption></caption>.
        QTest::newRow("empty") << QString();
    }
    void addValueHoldsOneTextNode()
    {
        QFETCH(QString, value);
        QDomDocument document;
        QDomElement viewer = document.createElement(u"Viewer"_s);

        XmlAddValue(viewer, u"caption"_s, value);

        const QDomElement caption = viewer.firstChildElement();
        QCOMPARE(caption.tagName(), u"caption"_s);
        QCOMPARE(caption.childNodes().size(), 1);
        QVERIFY(caption.firstChild().isText());
        QCOMPARE(caption.text(), value);
        QCOMPARE(ChildrenText(viewer), u"<caption>"_s + value + u"</caption>"_s);
    }

    void savesFont_data()
    {
        QTest::addColumn<TRFont>("font");
        QTest::addColumn<QString>("children");

        // TRFont fields are given in order: name, colour, size, then bold, italic, underline and
        // strike-out, which stay false when left out.
        const TRFont plain{u"Tahoma"_s, 32768, 8};
        QTest::newRow("no style") << plain
                                  << u"<name>Tahoma</name><color>32768</color><size>8</size>"_s;
        // After the size comes one style element per set flag, in the order bold, italic,
        // underline, strike-out. The colour is written as a signed decimal, so 0xFF000013 appears
        // as -16777197.
        QTest::newRow("every style, system colour")
            << TRFont{u"Arial Black"_s, TColor(0xFF000013), 24, true, true, true, true}
            << u"<name>Arial Black</name><color>-16777197</color><size>24</size>"
               "<style>fsBold</style><style>fsItalic</style><style>fsUnderline</style>"
               "<style>fsStrikeOut</style>"_s;
        QTest::newRow("italic and strike-out, empty name")
            << TRFont{QString(), 0, 0, false, true, false, true}
            << u"<name></name><color>0</color><size>0</size>"
               "<style>fsItalic</style><style>fsStrikeOut</style>"_s;
    }
    void savesFont()
    {
        QFETCH(TRFont, font);
        QFETCH(QString, children);
        QDomDocument document;
        QDomElement element = document.createElement(u"font"_s);

        XmlSaveFont(element, font);

        QCOMPARE(ChildrenText(element), children);
        TRFont loaded;
        // Loading what was just saved must give back an equal font.
        XmlLoadFont(element, loaded);
        QCOMPARE(loaded, font);
    }

    void loadsFont_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<TRFont>("font");

        // Only the name is given, yet all four styles become false while colour 7 and size 9 stay.
        // So the loader clears the styles before it reads style elements.
        QTest::newRow("styles cleared first")
            << u"<name>Arial</name>"_s << TRFont{u"Arial"_s, 7, 9};
        // Element names match in any letter case, but style texts must match exactly, as the next
        // row shows.
        QTest::newRow("names in any case")
            << u"<NAME>Arial</NAME><Color>255</Color><SIZE>12</SIZE><STYLE>fsBold</STYLE>"_s
            << TRFont{u"Arial"_s, 255, 12, true};
        // Only fsStrikeOut matches exactly; fsbold, FSITALIC and the name with a leading blank are
        // ignored.
        QTest::newRow("style texts exactly as written")
            << u"<style>fsbold</style><style>FSITALIC</style><style> fsUnderline</style>"
               "<style>fsStrikeOut</style>"_s
            << TRFont{u"Before"_s, 7, 9, false, false, false, true};
        // Integers accept the $ and 0x hexadecimal forms and may start with a blank: $FF000013
        // gives the colour above and 0x10 gives 16.
        QTest::newRow("integers in the layout syntax")
            << u"<color>$FF000013</color><size> 0x10</size>"_s
            << TRFont{u"Before"_s, TColor(0xFF000013), 16};
        // Text that is not wholly an integer reads as 0, and that 0 replaces the old value.
        QTest::newRow("no integer reads as 0")
            << u"<color>red</color><size>12pt</size>"_s << TRFont{u"Before"_s, 0, 0};
        // A repeated style just sets the flag again, and unknown elements leave the font
        // unchanged.
        QTest::newRow("other elements ignored")
            << u"<weight>700</weight><style>fsBold</style><style>fsBold</style>"_s
            << TRFont{u"Before"_s, 7, 9, true};
        QTest::newRow("white space kept in the name")
            << u"<name> Arial </name>"_s << TRFont{u" Arial "_s, 7, 9};
    }
    void loadsFont()
    {
        QFETCH(QString, children);
        QFETCH(TRFont, font);
        // Every field starts out set, so each row shows what loading changes and what it keeps.
        TRFont loaded{u"Before"_s, 7, 9, true, true, true, true};

        XmlLoadFont(ParseXmlText(u"<font>"_s + children + u"</font>"_s).documentElement(), loaded);

        QCOMPARE(loaded, font);
    }

    void alignmentNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << u"taLeftJustify"_s;
        QTest::newRow("1") << 1 << u"taRightJustify"_s;
        QTest::newRow("2") << 2 << u"taCenter"_s;
    }
    void alignmentNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);

        QCOMPARE(AlignmentToStr(TAlignment(value)), name);
        QCOMPARE(StrToAlignment(name), TAlignment(value));
        // Reading names ignores letter case, while writing gives the names exactly as listed.
        QCOMPARE(StrToAlignment(name.toUpper()), TAlignment(value));
    }

    void adjustmentNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        const char* names[] = {
            "otaDefault", "otaTopLeft",     "otaTopCenter",  "otaTopRight",     "otaCenterLeft",
            "otaCenter",  "otaCenterRight", "otaBottomLeft", "otaBottomCenter", "otaBottomRight"};
        // Values 0 to 9 map to the names in the array's order.
        for (int value = 0; value < 10; ++value)
            QTest::newRow(names[value]) << value << QString::fromLatin1(names[value]);
    }
    void adjustmentNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);

        QCOMPARE(AdjustmentToStr(TOvcTblAdjust(value)), name);
        QCOMPARE(StrToAdjustment(name), TOvcTblAdjust(value));
        QCOMPARE(StrToAdjustment(name.toLower()), TOvcTblAdjust(value));
    }

    void unknownNamesGiveNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank before") << u" taCenter"_s;
        QTest::newRow("prefix") << u"taCent"_s;
        QTest::newRow("number") << u"2"_s;
        QTest::newRow("adjustment as alignment") << u"otaCenter"_s;
        // The long s (U+017F) upper-cases to S, so a match that folds it would take this text for
        // taRightJustify. It must not match.
        QTest::newRow("long s is no s") << u"taRightJu\u017Ftify"_s;
    }
    void unknownNamesGiveNothing()
    {
        QFETCH(QString, name);
        QCOMPARE(StrToAlignment(name), std::nullopt);
        // The leading o turns each name into adjustment form. For example, taCent becomes otaCent,
        // a prefix of otaCenter, and otaCenter becomes ootaCenter.
        QCOMPARE(StrToAdjustment(QString(u'o' + name)), std::nullopt);
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << u"True"_s << true;
        QTest::newRow("TRUE") << u"TRUE"_s << true;
        QTest::newRow("true") << u"true"_s << true;
        QTest::newRow("False") << u"False"_s << false;
        // Only the word true, in any letter case, reads as true; 1, a leading blank or empty text
        // give false.
        QTest::newRow("1") << u"1"_s << false;
        QTest::newRow("blank before") << u" true"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(XmlToBoolean(text), value);
        QCOMPARE(XmlToBoolean(BooleanToXml(value)), value);
        // Booleans are written as True or False, and these read back as the same value.
        QCOMPARE(BooleanToXml(value), value ? u"True"_s : u"False"_s);
    }

    void integersAndBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<int>("coordinate");
        QTest::addColumn<int>("extent");
        QTest::newRow("plain") << u"640"_s << 640 << 640 << 640;
        QTest::newRow("negative") << u"-20"_s << -20 << -20 << 0;
        QTest::newRow("hexadecimal") << u"$10"_s << 16 << 16 << 16;
        QTest::newRow("no integer") << u"12px"_s << 0 << 0 << 0;
        QTest::newRow("empty") << QString() << 0 << 0 << 0;
        QTest::newRow("largest coordinate") << u"32767"_s << 32767 << 32767 << 32767;
        // XmlToInteger keeps the full int range. Coordinates are clamped to -32767..32767 and
        // extents to 0..32767, so 32768 gives 32767 for both bounded forms.
        QTest::newRow("beyond") << u"32768"_s << 32768 << 32767 << 32767;
        QTest::newRow("largest integer") << u"2147483647"_s << 2147483647 << 32767 << 32767;
        // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int
        // literal. It clamps to -32767 as a coordinate and to 0 as an extent.
        QTest::newRow("smallest integer") << u"-2147483648"_s << -2147483647 - 1 << -32767 << 0;
    }
    void integersAndBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, integer);
        QFETCH(int, coordinate);
        QFETCH(int, extent);
        QCOMPARE(XmlToInteger(text), integer);
        QCOMPARE(XmlToCoordinate(text), coordinate);
        QCOMPARE(XmlToExtent(text), extent);
    }
};

QTEST_GUILESS_MAIN(tst_XmlFunctions)
#include "tst_XmlFunctions.moc"
