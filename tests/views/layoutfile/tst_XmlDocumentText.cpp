/*
 * Checks the round trip between DOM documents and XML text. CompactXmlText writes a document with
 * a declaration and no added white space, ParseXmlText reads a string, and ParseXmlBytes reads raw
 * bytes and works out their encoding. Each data-driven slot pairs a _data function that adds rows
 * with a slot that fetches them through QFETCH, so every row runs as its own case. Writing tests
 * compare the exact text and then parse it back. Parsing tests look at the text and child nodes
 * the reader keeps. Rejection tests require both readers to raise a message starting "Parser
 * error. Line ", and the limit cases take MostNodes and MostDepth from XmlDocumentText so they
 * follow those limits.
 */
#include "views/layoutfile/XmlDocumentText.h"

#include "support/RaisedMessage.h"

#include <QDomElement>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The prefix that every compact text starts with; it ends in a line feed before the document
// element.
const QString Declaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s;

// Builds <view><caption>text</caption></view>. The caption always gets one text node, even for an
// empty string, so the empty row checks how an empty text node is written.
QDomDocument OneValue(const QString& text)
{
    QDomDocument document;
    QDomElement view = document.createElement(u"view"_s);
    QDomElement caption = document.createElement(u"caption"_s);
    caption.appendChild(document.createTextNode(text));
    view.appendChild(caption);
    document.appendChild(view);
    return document;
}
} // namespace

class tst_XmlDocumentText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("plain") << u"Track"_s << u"Track"_s << u"Track"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
        // CR has to be written as a character reference, because an XML reader turns a literal CR
        // into LF and the value would not read back unchanged.
        QTest::newRow("markup and CR as references")
            << u"a&b<c>d\re"_s << u"a&amp;b&lt;c&gt;d&#xD;e"_s << u"a&b<c>d\re"_s;
        // Only > is escaped here, which keeps the sequence ]]> out of the written character data.
        QTest::newRow("end of character data") << u"]]>"_s << u"]]&gt;"_s << u"]]>"_s;
        QTest::newRow("quotes, slash, tab and LF as they are")
            << u"\"'/\t\n"_s << u"\"'/\t\n"_s << u"\"'/\t\n"_s;
        QTest::newRow("blanks only") << u"  "_s << u"  "_s << u"  "_s;
        QTest::newRow("non-ASCII and a surrogate pair")
            << u"Zürich \U0001F3C1"_s << u"Zürich \U0001F3C1"_s << u"Zürich \U0001F3C1"_s;
        // XML 1.0 text cannot hold control characters other than tab, LF and CR, so the writer
        // drops them and a, NUL, b, U+0001 and the rest reduce to abcdef.
        QTest::newRow("controls left out")
            << u"a\u0000b\u0001c\u0008d\u000Be\u001Ff"_s << u"abcdef"_s << u"abcdef"_s;
        QTest::newRow("noncharacters left out") << u"a\uFFFEb\uFFFFc"_s << u"abc"_s << u"abc"_s;
        // Each lone high or low surrogate becomes one U+FFFD on writing and reads back as that
        // replacement character.
        QTest::newRow("unpaired surrogates replaced")
            << u"a"_s + QChar(0xD800) + u"b"_s + QChar(0xDC00) << u"a\uFFFDb\uFFFD"_s
            << u"a\uFFFDb\uFFFD"_s;
    }
    void writesText()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(QString, readBack);

        const QString compact = CompactXmlText(OneValue(text));

        QCOMPARE(compact, Declaration + u"<view><caption>"_s + written + u"</caption></view>"_s);
        // The caption is the first child element of view. Reading it back must give readBack,
        // which differs from text only where the writer dropped or replaced characters.
        QCOMPARE(ParseXmlText(compact).documentElement().firstChildElement().text(), readBack);
    }

    // An element without children is written as a start tag and an end tag, never self-closing,
    // and the comment node is not written at all.
    void writesStartAndEndTagsWithoutSpace()
    {
        QDomDocument document;
        QDomElement view = document.createElement(u"view"_s);
        document.appendChild(view);
        QDomElement viewer = document.createElement(u"Viewer"_s);
        view.appendChild(viewer);
        viewer.appendChild(document.createElement(u"className"_s));
        QDomElement font = document.createElement(u"font"_s);
        viewer.appendChild(font);
        font.appendChild(document.createElement(u"style"_s))
            .appendChild(document.createTextNode(u"fsBold"_s));
        view.appendChild(document.createElement(u"Viewer"_s));
        view.appendChild(document.createComment(u"left out"_s));

        QCOMPARE(CompactXmlText(document),
                 Declaration + u"<view><Viewer><className></className><font><style>fsBold</style>"
                               "</font></Viewer><Viewer></Viewer></view>"_s);
    }

    void keepsAllText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");

        // Text made only of white space must be kept as the caption's text node.
        QTest::newRow("blanks only") << u"<caption>  </caption>"_s << u"  "_s;
        QTest::newRow("line feed only") << u"<caption>\n</caption>"_s << u"\n"_s;
        QTest::newRow("tab only") << u"<caption>\t</caption>"_s << u"\t"_s;
        // Line ends in the source are normalised, so CR LF and a lone CR each read as LF.
        QTest::newRow("CR LF and CR read as LF")
            << u"<caption>a\r\nb\rc</caption>"_s << u"a\nb\nc"_s;
        // The CDATA section, the entity and the character references merge with the plain text
        // into one text node. &#xD; stays a CR because it is a reference, not a literal line end.
        QTest::newRow("references and character data joined")
            << u"<caption>a<![CDATA[<b> ]]>&amp;&#x41;&#xD;&#10;</caption>"_s << u"a<b> &A\r\n"_s;
        QTest::newRow("comment and processing instruction left out")
            << u"<caption>a<!-- x --> <?pi y?>b</caption>"_s << u"a b"_s;
        // A self-closing caption has no child nodes at all, which is why the node-count check
        // below expects 0.
        QTest::newRow("self-closing") << u"<caption/>"_s << QString();
        QTest::newRow("attributes ignored") << u"<caption lang=\"en\">a</caption>"_s << u"a"_s;
    }
    void keepsAllText()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);

        // The caption sits between a line feed and blanks so the document holds surrounding white
        // space; firstChildElement skips past it to reach the caption.
        const QDomDocument document = ParseXmlText(u"<view>\n  "_s + caption + u"\n</view>"_s);

        const QDomElement element = document.documentElement().firstChildElement();
        QCOMPARE(element.tagName(), u"caption"_s);
        QCOMPARE(element.text(), text);
        // There must be exactly one text node when there is text and none when it is empty, which
        // shows that adjacent pieces were joined.
        QCOMPARE(element.childNodes().size(), text.isEmpty() ? 0 : 1);
        QVERIFY(element.attributes().isEmpty());
    }

    void decodesBytes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");

        // With no declaration and no byte-order mark, the bytes are read as UTF-8.
        QTest::newRow("UTF-8 without declaration") << "<a>\xC3\xA4</a>"_ba << u"ä"_s;
        QTest::newRow("UTF-8 with byte-order mark")
            << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA4</a>"_ba << u"ä"_s;
        // The declared encoding decides how bytes above 0x7F map to characters. The CR LF after
        // the declaration is ordinary white space.
        QTest::newRow("declared ISO-8859-1")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>Z\xFCrich \xE4</a>"_ba
            << u"Zürich ä"_s;
        QTest::newRow("declared Windows-1252")
            << "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>"_ba << u"€"_s;
        // The QString's code units are copied in host byte order with the byte-order mark first,
        // so the reader has to find the byte order from the mark.
        const QString utf16 = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>ä</a>"_s;
        QTest::newRow("UTF-16 with byte-order mark")
            << QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2) << u"ä"_s;
    }
    void decodesBytes()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QCOMPARE(ParseXmlBytes(data).documentElement().text(), text);
    }

    // Text that is already decoded is taken as it is. Neither the ISO-8859-1 declaration nor the
    // leading byte-order mark changes characters such as the flag, which that encoding could not
    // hold.
    void textIgnoresDeclaredEncoding()
    {
        const QString text =
            u"\uFEFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Zürich \U0001F3C1</a>"_s;
        QCOMPARE(ParseXmlText(text).documentElement().text(), u"Zürich \U0001F3C1"_s);
    }

    void rejectsWhatIsNotWellFormed_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("blanks only") << u"  "_s;
        QTest::newRow("text only") << u"view"_s;
        QTest::newRow("end tag mismatch") << u"<view><a></b></view>"_s;
        QTest::newRow("element left open") << u"<view><a></a>"_s;
        QTest::newRow("two document elements") << u"<view></view><view></view>"_s;
        QTest::newRow("bare ampersand") << u"<view>a & b</view>"_s;
        QTest::newRow("character reference XML cannot hold") << u"<view>&#x1;</view>"_s;
        QTest::newRow("undeclared entity") << u"<view>&nbsp;</view>"_s;
        QTest::newRow("declaration not first") << u" <?xml version=\"1.0\"?><view/>"_s;
        // Each entity repeats the one before it twenty times: a is 50 characters, b is 1000, c is
        // 20000 and d is 400000, so ten d make 4000000, which the reader must refuse to build.
        QTest::newRow("entities expanding without bound")
            << u"<!DOCTYPE v [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
               "<v>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</v>"_s;
        // The document element plus MostNodes empty elements makes one element more than the
        // limit.
        QTest::newRow("more nodes than the limit")
            << u"<v>"_s + u"<a/>"_s.repeated(XmlDocumentText::MostNodes) + u"</v>"_s;
        // MostDepth + 1 nested elements, one level past what acceptsNestingUpToTheLimit accepts.
        QTest::newRow("nested deeper than the limit")
            << u"<a>"_s.repeated(XmlDocumentText::MostDepth + 1) +
                   u"</a>"_s.repeated(XmlDocumentText::MostDepth + 1);
    }
    void rejectsWhatIsNotWellFormed()
    {
        QFETCH(QString, text);

        const QString textError = RaisedMessage([&] { ParseXmlText(text); });
        // The same text given as UTF-8 bytes must fail the byte reader with the same kind of
        // message.
        const QString bytesError = RaisedMessage([&] { ParseXmlBytes(text.toUtf8()); });

        QVERIFY2(textError.startsWith(u"Parser error. Line "_s), qPrintable(textError));
        QVERIFY2(bytesError.startsWith(u"Parser error. Line "_s), qPrintable(bytesError));
    }

    void acceptsNodesUpToTheLimit()
    {
        // The document element, then elements each holding a text.
        const int pairs = (XmlDocumentText::MostNodes - 1) / 2;
        const QDomDocument document =
            ParseXmlText(u"<v>"_s + u"<a>x</a>"_s.repeated(pairs) + u"</v>"_s);
        QCOMPARE(document.documentElement().childNodes().size(), pairs);
    }

    void acceptsNestingUpToTheLimit()
    {
        const int depth = XmlDocumentText::MostDepth;
        // MostDepth nested elements with x innermost; the document element's text collects it
        // through every level.
        const QDomDocument document =
            ParseXmlText(u"<a>"_s.repeated(depth) + u"x"_s + u"</a>"_s.repeated(depth));
        QCOMPARE(document.documentElement().text(), u"x"_s);
    }
};

QTEST_GUILESS_MAIN(tst_XmlDocumentText)
#include "tst_XmlDocumentText.moc"
