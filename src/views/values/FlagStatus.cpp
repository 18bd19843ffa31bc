/*
 * Maps a flag-state text to a TRFlag by walking a fixed four-entry name table and returning the
 * flag of the first entry that SameCompareText matches.
 */
#include "views/values/FlagStatus.h"

#include "foundation/TextCompare.h"

#include <array>
#include <utility>

TRFlag FlagOf(QStringView FlagStatus)
{
    constexpr std::array<std::pair<QStringView, TRFlag>, 4> names{{
        {u"green", TRFlag::Green},
        {u"red", TRFlag::Red},
        {u"yellow", TRFlag::Yellow},
        {u"finish", TRFlag::Finish},
    }};
    for (const auto& [name, flag] : names) {
        if (SameCompareText(FlagStatus, name))
            return flag;
    }
    // Reached only when no table entry matches.
    return TRFlag::Undefined;
}
