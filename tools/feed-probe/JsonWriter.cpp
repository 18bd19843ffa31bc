/*
 * Builds indented JSON text as UTF-8 bytes, steered by two pieces of shared state that every value
 * call checks first through BeforeValue. afterKey, set by Key, makes the value that follows a key
 * stay on the same line with no comma. levelHasItems is a stack with one flag per open container,
 * pushed by Open and popped by Close, that tells whether a comma is owed before the next item and
 * how deep to indent. An empty container comes out as {} or [] because Close only breaks the line
 * when its level held something.
 */
#include "JsonWriter.h"

#include <QString>

#include <array>
#include <charconv>
#include <cmath>

namespace {
// RFC 8259: quotation mark, reverse solidus and control characters are
// escaped; so are unpaired surrogates, which UTF-8 cannot carry.
QString Escaped(QStringView value)
{
    QString escaped;
    escaped.reserve(value.size() + 2);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        const bool pairedHigh = QChar::isHighSurrogate(c) && i + 1 < value.size() &&
                                QChar::isLowSurrogate(value[i + 1].unicode());
        if (pairedHigh) {
            escaped += value.sliced(i, 2);
            ++i;
            continue;
        }
        switch (c) {
        case u'"':
            escaped += u"\\\"";
            break;
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'\b':
            escaped += u"\\b";
            break;
        case u'\f':
            escaped += u"\\f";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        case u'\r':
            escaped += u"\\r";
            break;
        case u'\t':
            escaped += u"\\t";
            break;
        default:
            if (c < 0x20 || QChar::isSurrogate(c))
                escaped += QString::asprintf("\\u%04x", unsigned(c));
            else
                escaped += QChar(c);
        }
    }
    return escaped;
}
} // namespace

void JsonWriter::BeginObject()
{
    Open('{');
}

void JsonWriter::EndObject()
{
    Close('}');
}

void JsonWriter::BeginArray()
{
    Open('[');
}

void JsonWriter::EndArray()
{
    Close(']');
}

void JsonWriter::Key(QStringView Name)
{
    BeforeValue();
    // Setting afterKey makes the next value's BeforeValue return at once, so the value lands right
    // after ": " with no comma or line break.
    text += '"' + Escaped(Name).toUtf8() + "\": ";
    afterKey = true;
}

void JsonWriter::String(QStringView Value)
{
    BeforeValue();
    text += '"' + Escaped(Value).toUtf8() + '"';
}

void JsonWriter::Integer(qint64 Value)
{
    BeforeValue();
    text += QByteArray::number(Value);
}

void JsonWriter::Number(long double Value)
{
    // The check comes before BeforeValue because Null runs BeforeValue itself, and running it
    // twice would add a second comma.
    if (!std::isfinite(Value)) {
        Null();
        return;
    }
    BeforeValue();
    std::array<char, 64> digits;
    // to_chars with no format argument gives the shortest text that reads back to the same value.
    // Only the characters up to result.ptr are appended.
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), Value);
    text.append(digits.data(), result.ptr - digits.data());
}

void JsonWriter::Bool(bool Value)
{
    BeforeValue();
    text += Value ? "true" : "false";
}

void JsonWriter::Null()
{
    BeforeValue();
    text += "null";
}

void JsonWriter::BeforeValue()
{
    // This value belongs to the key just written. Its comma and indent were already handled when
    // the key was written.
    if (afterKey) {
        afterKey = false;
        return;
    }
    // A value outside any container is a top-level value, so it gets neither a comma nor a new
    // line.
    if (levelHasItems.empty())
        return;
    // A comma is written only from the second item of a level on; the flag set next marks that the
    // level now has an item.
    if (levelHasItems.back())
        text += ',';
    levelHasItems.back() = true;
    // The indent is two blanks per open level. An item in an object that sits inside an array gets
    // four blanks.
    NewLine();
}

void JsonWriter::Open(char bracket)
{
    BeforeValue();
    text += bracket;
    levelHasItems.push_back(false);
}

void JsonWriter::Close(char bracket)
{
    // Close needs a matching Open. Popping the level before NewLine indents the bracket one level
    // less than the items: closing a depth-2 object puts the brace after two blanks.
    const bool hadItems = levelHasItems.back();
    levelHasItems.pop_back();
    if (hadItems)
        NewLine();
    text += bracket;
    // Closing the outermost container ends the text with a line break.
    if (levelHasItems.empty())
        text += '\n';
}

void JsonWriter::NewLine()
{
    text += '\n' + QByteArray(qsizetype(levelHasItems.size()) * 2, ' ');
}
