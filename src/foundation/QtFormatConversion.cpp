/*
 * Rewrites a QLocale date or time format into the engine's tokens by walking it left to right.
 * Quoted parts and unrecognised characters collect in EngineFormatWriter::literal. Each recognised
 * run of a pattern letter first flushes that literal, quoting it where the engine would read
 * tokens in it, and then appends the matching engine token. The AM/PM case found is recorded
 * beside the format. SeparatorOfQtFormat separately picks the first unquoted punctuation mark or
 * symbol as a separator.
 */
#include "foundation/QtFormatConversion.h"

#include <algorithm>

namespace {
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Length of the run of equal characters starting at at, at least 1; for "yyyy" at 0 it is 4.
qsizetype RunLength(QStringView text, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < text.size() && text[end] == text[at])
        ++end;
    return end - at;
}

// Reads a quoted Qt literal starting at the quote at `at`; "''" is one quote,
// inside quotes or out. Returns the position behind it.
qsizetype ReadQuotedLiteral(QStringView qt, qsizetype at, QString& literal)
{
    // A pair of quotes right at the start stands for one quote outside quoted text, so "''" gives
    // "'" and skips two characters.
    if (at + 1 < qt.size() && qt[at + 1] == u'\'') {
        literal += u'\'';
        return at + 2;
    }
    qsizetype i = at + 1;
    while (i < qt.size()) {
        if (qt[i] != u'\'') {
            literal += qt[i++];
        } else if (i + 1 < qt.size() && qt[i + 1] == u'\'') {
            literal += u'\'';
            i += 2;
        } else {
            return i + 1;
        }
    }
    // An unterminated quote takes the rest of the format as literal.
    return i;
}

class EngineFormatWriter
{
public:
    EngineFormatWriter(QStringView dateSeparator, QStringView timeSeparator)
        : dateSeparator(dateSeparator)
        , timeSeparator(timeSeparator)
    {}

    QString literal;
    ConvertedFormat result;

    void AppendToken(QStringView token)
    {
        FlushLiteral();
        result.Format += token;
    }

    // Literal text goes out bare unless the engine would read something in it;
    // then it goes in double quotes, with any double quote in single quotes.
    void FlushLiteral()
    {
        // Example: a "/" with "/" as the date separator stays bare, while "h" goes out in double
        // quotes and a"b becomes "a"'"'"b".
        if (std::none_of(literal.cbegin(), literal.cend(),
                         [this](QChar c) { return NeedsQuotes(c); })) {
            result.Format += literal;
        } else {
            for (const QStringView part : QStringView(literal).tokenize(u'"')) {
                if (!part.isEmpty())
                    result.Format += u'"' % part % u'"';
                // A part that ends before the literal's end was cut at a double quote, which goes
                // out as a single-quoted double quote.
                if (part.end() != literal.cend())
                    result.Format += u"'\"'";
            }
        }
        literal.clear();
    }

private:
    QStringView dateSeparator;
    QStringView timeSeparator;

    // A "/" or ":" is quoted only when it differs from the locale's own separator, so that it
    // stays literal text rather than a separator token.
    bool NeedsQuotes(QChar c) const
    {
        if (c == u'/')
            return dateSeparator != u"/";
        if (c == u':')
            return timeSeparator != u":";
        return IsAsciiLetter(c) || c == u'"' || c == u'\'';
    }
};
} // namespace

ConvertedFormat ConvertQtFormat(QStringView qt, QStringView dateSeparator,
                                QStringView timeSeparator)
{
    EngineFormatWriter writer(dateSeparator, timeSeparator);
    qsizetype i = 0;
    while (i < qt.size()) {
        const QChar c = qt[i];
        if (c == u'\'') {
            i = ReadQuotedLiteral(qt, i, writer.literal);
            continue;
        }
        const qsizetype count = RunLength(qt, i);
        switch (c.unicode()) {
        case u'd':
            // Day and month runs keep their length up to 4, so "ddddd" gives "dddd"; months take
            // the engine's "m", which is why Qt minutes below become "n".
            writer.AppendToken(QString(std::min<qsizetype>(count, 4), u'd'));
            break;
        case u'M':
            writer.AppendToken(QString(std::min<qsizetype>(count, 4), u'm'));
            break;
        case u'y':
            // "y" and "yy" give the two-digit "yy", and any longer run gives "yyyy".
            writer.AppendToken(count <= 2 ? u"yy" : u"yyyy");
            break;
        case u'h':
        case u'H':
            // Qt's 12-hour and 24-hour letters both map to the same engine tokens.
            writer.AppendToken(count == 1 ? u"h" : u"hh");
            break;
        case u'm':
            writer.AppendToken(count == 1 ? u"n" : u"nn");
            break;
        case u's':
            writer.AppendToken(count == 1 ? u"s" : u"ss");
            break;
        case u'z':
            // Milliseconds: "z" or "zz" give "z", and three or more give "zzz".
            writer.AppendToken(count < 3 ? u"z" : u"zzz");
            break;
        case u't':
            // A time zone run produces nothing, so a blank before it stays in the literal.
            break; // the time zone
        case u'a':
        case u'A': {
            writer.AppendToken(u"ampm");
            writer.result.AmPm =
                c == u'A' ? ConvertedFormat::AmPmCase::Upper : ConvertedFormat::AmPmCase::Lower;
            // An "AP" or "ap" pair is one AM/PM marker, and the letter after a/A is consumed with
            // it, so "hh:mm AP" ends in "ampm" with Upper case.
            const bool pairedWithP = i + 1 < qt.size() && (qt[i + 1] == u'p' || qt[i + 1] == u'P');
            i += pairedWithP ? 2 : 1;
            continue;
        }
        default:
            // Unrecognised characters move one at a time into the pending literal.
            writer.literal += c;
            i += 1;
            continue;
        }
        i += count;
    }
    // Literal text after the last token is still pending and is written out here.
    writer.FlushLiteral();
    // Dropping the time zone can leave a blank at either end.
    writer.result.Format = writer.result.Format.trimmed();
    return writer.result;
}

QString SeparatorOfQtFormat(QStringView qtFormat, QStringView fallback)
{
    // Quotes toggle the quoted state, so in "dd'.'MM/yy" the quoted "." is skipped and "/" is
    // returned.
    bool quoted = false;
    for (const QChar c : qtFormat) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c.isPunct() || c.isSymbol()))
            return QString(c);
    }
    return fallback.toString();
}
