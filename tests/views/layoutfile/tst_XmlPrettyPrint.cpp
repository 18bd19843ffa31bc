/*
 * Checks PrettyPrintXml, which starts each start tag on a new CR LF line indented by the elements
 * still open, and CrLfLines, which ends every line with CR LF. The rows pin the exact output,
 * including how short or unbalanced text is handled.
 */
#include "views/layoutfile/XmlPrettyPrint.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_XmlPrettyPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reindents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");

        // The first character is always written as <, and tags are looked for only from the second
        // character on, so empty or one-character text gives just <.
        QTest::newRow("empty") << QString() << u"<"_s;
        QTest::newRow("one character") << u"x"_s << u"<"_s;
        QTest::newRow("two characters: first replaced") << u"ab"_s << u"<b"_s;
        QTest::newRow("two characters: a tag opened and dropped") << u"a<"_s << u"<"_s;
        QTest::newRow("one element without declaration unchanged")
            << u"<caption>Track</caption>"_s << u"<caption>Track</caption>"_s;
        QTest::newRow("other first character, then one element")
            << u"x<caption>Track</caption>"_s << u"<\r\n<caption>Track</caption>"_s;
        QTest::newRow("declaration and its line feed copied")
            << u"<?xml version=\"1.0\"?>\n<view><panelLeft>0</panelLeft></view>"_s
            << u"<?xml version=\"1.0\"?>\n\r\n<view>\r\n  <panelLeft>0</panelLeft></view>"_s;
        // The indent is two blanks per open element. After d, c and b close, e is at depth 1 and
        // gets two blanks, and end tags never start a line.
        QTest::newRow("end tags following end tags stay on the line")
            << u"<?x?><a><b><c><d>1</d></c></b><e></e></a>"_s
            << u"<?x?>\r\n<a>\r\n  <b>\r\n    <c>\r\n      <d>1</d></c></b>\r\n  <e></e></a>"_s;
        QTest::newRow("text outside tags copied as it is")
            << u"<?x?><a>1 > 0 / 2\n3</a>"_s << u"<?x?>\r\n<a>1 > 0 / 2\n3</a>"_s;
        QTest::newRow("tag still open at the end dropped")
            << u"<?x?><a>text<b"_s << u"<?x?>\r\n<a>text"_s;
        // A tag with a slash anywhere counts as an end tag, so <b/> and <c x="1/2"> stay on the
        // line and lower the depth. That leaves d below zero with no indent.
        QTest::newRow("any tag holding a slash ends an element")
            << u"<?x?><a><b/><c x=\"1/2\"><d></d></a>"_s
            << u"<?x?>\r\n<a><b/><c x=\"1/2\">\r\n<d></d></a>"_s;
        // Two end tags with nothing open take the depth below zero, and a negative depth gives no
        // blanks, so c and d both start lines without an indent.
        QTest::newRow("more end tags than start tags indent nothing")
            << u"<?x?></a></b><c><d></d></c>"_s << u"<?x?></a></b>\r\n<c>\r\n<d></d></c>"_s;
    }
    void reindents()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(PrettyPrintXml(text), result);
    }

    void linesEndInCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one line") << u"a"_s << u"a\r\n"_s;
        QTest::newRow("LF") << u"a\nb"_s << u"a\r\nb\r\n"_s;
        QTest::newRow("CR") << u"a\rb"_s << u"a\r\nb\r\n"_s;
        QTest::newRow("CR LF") << u"a\r\nb"_s << u"a\r\nb\r\n"_s;
        // LF followed by CR is two line ends, each written as CR LF, while CR LF together counts
        // as one.
        QTest::newRow("LF CR is two breaks") << u"a\n\rb"_s << u"a\r\n\r\nb\r\n"_s;
        QTest::newRow("break at the end") << u"a\n"_s << u"a\r\n"_s;
        // A final line end adds no new one, but each further line end adds an empty line.
        QTest::newRow("empty line at the end") << u"a\n\n"_s << u"a\r\n\r\n"_s;
        QTest::newRow("only a break") << u"\r\n"_s << u"\r\n"_s;
        QTest::newRow("blanks kept") << u"  a  \n  "_s << u"  a  \r\n  \r\n"_s;
    }
    void linesEndInCrLf()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(CrLfLines(text), result);
    }
};

QTEST_GUILESS_MAIN(tst_XmlPrettyPrint)
#include "tst_XmlPrettyPrint.moc"
