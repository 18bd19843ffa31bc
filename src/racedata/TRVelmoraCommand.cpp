/*
 * Turns one decoded feed line into a command. The constructor checks the length, the leading '$',
 * the trailing CR LF and a comma, looks the text between '$' and the first comma up in a fixed key
 * table to get the kind, and hands the rest to ParseParameters. Each failed check is logged as an
 * error and leaves the command at kind 0 with no parameters. ParseParameters splits the trimmed
 * rest at commas into quoted strings and integers.
 */
#include "racedata/TRVelmoraCommand.h"

#include "foundation/IntegerText.h"
#include "foundation/TRLogClient.h"
#include "racedata/FeedText.h"

#include <algorithm>
#include <array>

namespace {
TRLogClient commandLog(QStringLiteral("VelmoraCommand"));

struct RecordKey
{
    QStringView Key;
    std::uint8_t Kind;
};

// Kind 0 is not in the table, which lets KindOfKey use it for an unknown key.
constexpr std::array<RecordKey, 10> recordKeys = {{{u"F", 1},
                                                   {u"A", 2},
                                                   {u"COMP", 3},
                                                   {u"B", 4},
                                                   {u"C", 5},
                                                   {u"E", 6},
                                                   {u"G", 7},
                                                   {u"H", 8},
                                                   {u"I", 9},
                                                   {u"J", 10}}};

// 0 for a key that is not in the table; keys are case-sensitive.
std::uint8_t KindOfKey(QStringView key)
{
    for (const RecordKey& entry : recordKeys)
        if (entry.Key == key)
            return entry.Kind;
    return 0;
}

bool IsBlankOrControl(QChar c)
{
    // Every code up to the space counts, tab, CR and LF included, so trimming also removes the
    // line's trailing CR LF.
    return c.unicode() <= u' ';
}

QStringView TrimBlanksAndControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Index of the first c at or after from, or -1. Qt's single-character search
// goes through its general substring search, a cost that shows on every line.
qsizetype IndexOf(QStringView text, char16_t c, qsizetype from = 0)
{
    const auto found = std::find(text.begin() + from, text.end(), c);
    return found == text.end() ? -1 : found - text.begin();
}

// The text behind the comma at index comma; empty when there is no comma.
QStringView Behind(QStringView text, qsizetype comma)
{
    return comma < 0 ? QStringView() : text.sliced(comma + 1);
}
} // namespace

TRVelmoraCommand::TRVelmoraCommand(QStringView Line)
{
    commandLog.LogFmt(LogLevel::Trace, u"Parse command \"%s\"", Line);
    // "$,\r\n" is four characters and passes here, then fails on its empty key.
    if (Line.size() < 4) {
        commandLog.LogFmt(LogLevel::Error, u"Parse command. Length < 4: \"%s\"", Line);
        return;
    }
    if (Line.front() != u'$') {
        commandLog.LogFmt(LogLevel::Error, u"Parse command. Message didn't start with '$': \"%s\"",
                          Line);
        return;
    }
    if (!Line.endsWith(u"\r\n")) {
        commandLog.LogFmt(LogLevel::Error,
                          u"Parse command. Message didn't end with <cr><lf>: \"%s\"", Line);
        return;
    }
    // Index 0 holds '$', so the first comma is at 1 or later: in "$COMP,..." it is at 5, giving
    // the key sliced(1, 4) = "COMP" and kind 3.
    const qsizetype comma = IndexOf(Line, u',');
    if (comma < 0) {
        commandLog.LogFmt(LogLevel::Error, u"Parse command. No ',' found in \"%s\"", Line);
        return;
    }
    const QStringView key = Line.sliced(1, comma - 1);
    const std::uint8_t kind = KindOfKey(key);
    if (kind == 0) {
        commandLog.LogFmt(LogLevel::Error, u"Parse command. Unknown command \"%s\" in \"%s\".", key,
                          Line);
        return;
    }
    CommandType = kind;
    // The text behind the comma still ends in CR LF; ParseParameters trims it.
    ParseParameters(Line.sliced(comma + 1));
}

TRVelmoraCommand TRVelmoraCommand::FromLine(QByteArrayView Line)
{
    return TRVelmoraCommand(DecodeFeedLine(Line));
}

const TRVelmoraCommandParameter* TRVelmoraCommand::GetParameter(int Index) const
{
    if (Index < 0 || Index >= ParameterCount())
        return nullptr;
    return &Parameters[static_cast<std::size_t>(Index)];
}

void TRVelmoraCommand::ParseParameters(QStringView Text)
{
    Parameters.clear();
    QStringView rest = TrimBlanksAndControls(Text);
    if (rest.isEmpty())
        return;
    // Every field ends at a comma, so this bounds the count with one allocation.
    Parameters.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), u',')) + 1);
    while (!rest.isEmpty()) {
        if (rest.front() == u'"') {
            // There is no escape for a quote inside a string; a string with no closing quote ends
            // parsing, keeping the fields read so far.
            const qsizetype close = IndexOf(rest, u'"', 1);
            if (close < 0)
                return;
            // The text between the quotes: for "\"abc\"," the closing quote is at 4, giving length
            // 3, capped at MaxStringLength.
            const qsizetype length = std::min(close - 1, VelmoraCommand::MaxStringLength);
            Parameters.emplace_back().SetStrValue(rest.sliced(1, length).toString());
            // Whatever stands between the closing quote and the comma is dropped.
            rest = Behind(rest, IndexOf(rest, u',', close + 1));
        } else {
            // A field between two commas is empty yet still adds an integer parameter: "1,,2"
            // gives three. A trailing comma adds none, since the rest is then empty.
            const qsizetype comma = IndexOf(rest, u',');
            TRVelmoraCommandParameter& parameter = Parameters.emplace_back();
            parameter.SetIsInteger(true);
            parameter.SetIntValue(TextToIntDef(comma < 0 ? rest : rest.first(comma), 0));
            rest = Behind(rest, comma);
        }
    }
}
