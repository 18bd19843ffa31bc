/*
 * Lays out compact layout text with one start tag per line and normalises line ends.
 * PrettyPrintXml copies the text, collecting each tag from "<" to ">" and putting a line break
 * plus two spaces per open element before every start tag. End tags and text stay on the line they
 * follow. CrLfLines then ends every line in CR LF.
 */
#include "views/layoutfile/XmlPrettyPrint.h"

#include <QStringList>

#include <algorithm>

QString PrettyPrintXml(QStringView Text)
{
    QString result = QStringLiteral("<");
    bool inTag = false;
    QString tag;
    qsizetype depth = 0;
    // The first character is skipped and the result starts with "<", so nothing is inserted before
    // it. Because inTag starts false, the rest of the declaration, "?>" included, is copied as
    // plain text.
    for (const QChar c : Text.sliced(std::min<qsizetype>(1, Text.size()))) {
        if (!inTag) {
            if (c == u'<') {
                tag = c;
                inTag = true;
            } else {
                result += c;
            }
        } else if (c != u'>') {
            tag += c;
        } else {
            // Any "/" marks an end tag, which holds for CompactXmlText output: it has no
            // attributes and no empty-element tags. Example: "<view><panelColor>x</panelColor>"
            // gives "<view>" at depth 0, then "  <panelColor>x</panelColor>" on the next line.
            if (tag.contains(u'/')) {
                --depth;
            } else {
                // max keeps the indent at zero when end tags outnumber start tags.
                result += u"\r\n" + QString(2 * std::max<qsizetype>(depth, 0), u' ');
                ++depth;
            }
            result += tag + u'>';
            tag.clear();
            inTag = false;
        }
    }
    return result;
}

QString CrLfLines(QStringView Text)
{
    QString unified = Text.toString();
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = unified.split(u'\n');
    // Example: "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n". The empty piece after a final break is
    // dropped so no empty line is added, and an empty text gives an empty result.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    QString result;
    for (const QString& line : std::as_const(lines))
        result += line + u"\r\n";
    return result;
}
