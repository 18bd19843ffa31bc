#pragma once

#include <QString>
#include <QStringView>

// Re-indents the compact text of a layout document: every start tag begins a
// new line (CR LF) indented by two blanks per enclosing element, while text
// and end tags stay on the line of their start tag. The first character is
// taken to be "<" whatever it is; a tag still open at the end is dropped.
// Any tag that holds a "/" counts as an end tag.
QString PrettyPrintXml(QStringView Text);

// Text split at every CR LF, CR or LF, each line followed by CR LF; a line
// break at the very end makes no empty last line.
QString CrLfLines(QStringView Text);
