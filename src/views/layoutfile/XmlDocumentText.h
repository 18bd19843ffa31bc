#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// The text form of layout documents, both ways.

namespace XmlDocumentText {
// Deeper documents are refused: layouts nest a few levels, and the document
// model walks and frees its nodes recursively.
inline constexpr int MostDepth = 256;
// Elements and text nodes of one document: a thousand views with tables
// stay far below, and the document model takes a few hundred bytes a node.
inline constexpr int MostNodes = 500'000;
} // namespace XmlDocumentText

// The XML declaration (version 1.0, UTF-8) and a line feed, then the elements
// and their text with no white space between them. Every element has a start
// and an end tag; "&", "<", ">" and CR are written as references. So that the
// text always parses again, characters that XML 1.0 cannot hold are left out
// (controls other than tab, line feed and CR; U+FFFE and U+FFFF), and an
// unpaired surrogate becomes U+FFFD as in every conversion of broken UTF-16.
QString CompactXmlText(const QDomDocument& Document);

// Parses a whole document, keeping all text, white space included, with
// adjacent text and character data joined into one text node. Comments,
// processing instructions and the document type are left out.
// Bytes are decoded as their byte-order mark or declaration says (UTF-8 when
// neither does); a text is taken as it is. Raises Exception "Parser error."
// followed by the place and the reason when the text is not well-formed.
QDomDocument ParseXmlBytes(const QByteArray& Data);
QDomDocument ParseXmlText(const QString& Text);
