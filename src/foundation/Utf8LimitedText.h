#pragma once

#include <QString>
#include <QStringView>

// Text that grows up to a number of bytes in UTF-8. A character that does not
// fit whole ends the text: it and everything appended after it are dropped, so
// the result is always a prefix of what was appended.
class Utf8LimitedText
{
public:
    explicit Utf8LimitedText(qsizetype maxBytes);

    void Append(QStringView text);
    void Append(QChar c) { Append(QStringView(&c, 1)); }
    bool IsFull() const { return full; }
    QString Take() { return std::move(text); }

private:
    QString text;
    qsizetype bytes = 0;
    qsizetype maxBytes;
    bool full = false;
};
