/*
 * Converts layout documents to and from text. CompactXmlText writes elements and text recursively
 * with no white space between them and escapes character by character, dropping what XML 1.0
 * cannot hold. Parse builds a document from QXmlStreamReader tokens, keeping only elements and
 * text, counting depth and nodes against XmlDocumentText's limits, and turning any reader error
 * into Exception.
 */
#include "views/layoutfile/XmlDocumentText.h"

#include "platform/Exception.h"

#include <QDomElement>
#include <QXmlStreamReader>

namespace {
// The XML 1.0 Char range. Surrogate code points, the controls other than tab, LF and CR, and
// U+FFFE and U+FFFF all fall outside it.
bool IsXmlCharacter(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendEscaped(QString& Out, QStringView Text)
{
    // toUcs4 joins surrogate pairs, so a character above U+FFFF is tested whole. A dropped
    // character leaves nothing in its place.
    for (const char32_t c : Text.toUcs4()) {
        if (!IsXmlCharacter(c))
            continue;
        switch (c) {
        case U'&':
            Out += u"&amp;";
            break;
        case U'<':
            Out += u"&lt;";
            break;
        case U'>':
            Out += u"&gt;";
            break;
        // CR becomes a reference because a parser turns a literal CR in text into LF, while the
        // reference survives; CrLfLines later rewrites only literal breaks. ">" is escaped so that
        // PrettyPrintXml, which finds tags by "<" and ">", never meets either in text.
        case U'\r':
            Out += u"&#xD;";
            break;
        default:
            Out += QStringView(QChar::fromUcs4(c));
        }
    }
}

void AppendNode(QString& Out, const QDomNode& Node)
{
    // Only text and elements are written, and elements without attributes, so every tag is a bare
    // name.
    if (Node.isText()) {
        AppendEscaped(Out, Node.nodeValue());
        return;
    }
    if (!Node.isElement())
        return;
    const QString name = Node.toElement().tagName();
    Out += u'<' + name + u'>';
    for (QDomNode child = Node.firstChild(); !child.isNull(); child = child.nextSibling())
        AppendNode(Out, child);
    Out += u"</" + name + u'>';
}

// Adjacent pieces of text and character data sections, as the reader hands
// them over, become one text node. True when a node was added.
bool AppendText(QDomDocument& Document, QDomNode& Parent, const QString& Text)
{
    // toText gives a null node when there is no last child or it is not text; only then is a new
    // node appended.
    QDomText last = Parent.lastChild().toText();
    if (!last.isNull()) {
        last.appendData(Text);
        return false;
    }
    Parent.appendChild(Document.createTextNode(Text));
    return true;
}

QDomDocument Parse(QXmlStreamReader& Reader)
{
    // With namespace processing off, a prefixed name is kept as written and no namespace is
    // resolved.
    Reader.setNamespaceProcessing(false);
    QDomDocument document;
    QDomNode current;
    int depth = 0;
    int nodes = 0;
    while (!Reader.atEnd()) {
        // The count is tested before each token is read. nodes counts elements and newly made text
        // nodes, not text joined onto an existing one.
        if (nodes > XmlDocumentText::MostNodes) {
            Reader.raiseError(QStringLiteral("More elements and texts than a layout holds."));
            break;
        }
        switch (Reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // raiseError ends the loop, since atEnd is true once the reader has an error, and the
            // check below throws it.
            if (++depth > XmlDocumentText::MostDepth) {
                Reader.raiseError(QStringLiteral("Elements nested too deeply."));
                break;
            }
            ++nodes;
            const QDomElement element = document.createElement(Reader.qualifiedName().toString());
            // The first element becomes the document's root; each later one goes under the element
            // still open, and EndElement steps current back to its parent.
            current = depth == 1 ? document.appendChild(element) : current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root, at depth 0, is not kept. Inside it, consecutive text, white
            // space and character data pieces are joined by AppendText.
            if (depth > 0 && AppendText(document, current, Reader.text().toString()))
                ++nodes;
            break;
        default:
            break;
        }
    }
    if (Reader.hasError()) {
        throw Exception(QStringLiteral("Parser error. Line %1, column %2: %3")
                            .arg(Reader.lineNumber())
                            .arg(Reader.columnNumber())
                            .arg(Reader.errorString()));
    }
    return document;
}
} // namespace

QString CompactXmlText(const QDomDocument& Document)
{
    // The declaration names UTF-8, which is how Save encodes this text.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    for (QDomNode node = Document.firstChild(); !node.isNull(); node = node.nextSibling())
        AppendNode(text, node);
    return text;
}

QDomDocument ParseXmlBytes(const QByteArray& Data)
{
    QXmlStreamReader reader(Data);
    return Parse(reader);
}

QDomDocument ParseXmlText(const QString& Text)
{
    QXmlStreamReader reader(Text);
    return Parse(reader);
}
