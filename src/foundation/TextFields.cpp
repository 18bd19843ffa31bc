#include "foundation/TextFields.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {
// Cuts the fields of a text one after another. It remembers where each delimiter
// next occurs, so that cutting all fields takes time linear in the text for each
// delimiter rather than quadratic.
class FieldCutter
{
public:
    FieldCutter(QStringView text, QStringView delims)
        : Text(text)
        , Delims(delims)
    {
        NextAt.reserve(size_t(delims.size()));
        for (const QChar delim : delims)
            NextAt.push_back(text.indexOf(delim));
    }

    // The next field, or nothing when the previous field took the whole rest.
    std::optional<QStringView> Next()
    {
        if (Done)
            return std::nullopt;
        const qsizetype end = FirstDelimiterInRest();
        if (end < 0) {
            Done = true;
            return Text.sliced(Start);
        }
        const QStringView field = Text.sliced(Start, end - Start);
        Start = end + 1;
        return field;
    }

private:
    qsizetype FirstDelimiterInRest()
    {
        for (qsizetype d = 0; d < Delims.size(); ++d) {
            qsizetype& at = NextAt[size_t(d)];
            if (at >= 0 && at < Start)
                at = Text.indexOf(Delims[d], Start);
            if (at >= 0)
                return at;
        }
        return -1;
    }

    QStringView Text;
    QStringView Delims;
    std::vector<qsizetype> NextAt; // index of the next occurrence at or after Start; -1 for none
    qsizetype Start = 0;
    bool Done = false;
};
} // namespace

int PosOfAnyChar(QStringView Delims, QStringView S)
{
    for (const QChar delim : Delims) {
        const qsizetype at = S.indexOf(delim);
        if (at >= 0)
            return int(at + 1);
    }
    return 0;
}

QString GetField(QStringView S, QStringView Delims, int N)
{
    if (S.isEmpty() || N < 1)
        return {};
    FieldCutter cutter(S, Delims);
    std::optional<QStringView> field;
    for (int i = 0; i < N; ++i) {
        field = cutter.Next();
        if (!field)
            return {};
    }
    return field->toString();
}

int CountFields(QStringView S, QStringView Delims)
{
    if (S.isEmpty())
        return 0;
    const auto isDelim = [Delims](QChar c) { return Delims.contains(c); };
    return int(std::count_if(S.begin(), S.end(), isDelim) + 1);
}

void SplitToStrings(QStringView S, QStringList& List, QStringView Delims, bool StopAtEmpty)
{
    List.clear();
    FieldCutter cutter(S, Delims);
    const int count = CountFields(S, Delims);
    for (int i = 0; i < count; ++i) {
        // Under the Delims order rule cutting can end before the count is reached;
        // the fields still to come are then empty.
        const QString field = cutter.Next().value_or(QStringView()).toString();
        if (StopAtEmpty && field.isEmpty())
            return;
        List.append(field);
    }
}
