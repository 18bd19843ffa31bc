#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

#include <vector>

// Writes JSON text with keys in the order given, indented by two blanks per
// level. The caller keeps the structure valid: a key before every value in an
// object, and every container closed.
class JsonWriter
{
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(QStringView Name);

    void String(QStringView Value);
    void Integer(qint64 Value);
    // Shortest text that reads back to the same 80-bit value (21 significant
    // digits at most); null for infinities and NaN, which JSON cannot hold.
    void Number(long double Value);
    void Bool(bool Value);
    void Null();

    // The text so far, ending in a line break once the outermost container is closed.
    const QByteArray& Text() const { return text; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();

    QByteArray text;
    std::vector<bool> levelHasItems; // one entry per open container
    bool afterKey = false;
};
