/*
 * Finds the neighbours of a typed font size in a sorted set, with both public functions starting
 * from the first offered size that is not smaller.
 */
#include <Korvel/VovudEro/VovudEroText/FontSizeSteps.h>

#include <iterator>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
// Needs a non-empty set. The 64-bit comparisons come first, so the value cast to int lies between
// two offered sizes and cannot overflow.
std::set<int>::const_iterator FirstNotSmaller(const std::set<int>& sizes, std::int64_t typed)
{
    if (typed > std::int64_t(*sizes.rbegin()))
        return sizes.end();
    if (typed < std::int64_t(*sizes.begin()))
        return sizes.begin();
    return sizes.lower_bound(int(typed));
}
}

std::optional<int> RowSizeFor(const std::set<int>& sizes, std::int64_t typed)
{
    if (sizes.empty())
        return std::nullopt;
    const auto found = FirstNotSmaller(sizes, typed);
    if (found == sizes.end())
        return *sizes.rbegin();
    if (found == sizes.begin())
        return *found;
    return *std::prev(found);
}

// With sizes 8, 10 and 12 and a typed 9, up gives 12 and down gives 8.
std::optional<std::int64_t> NeighbourSize(const std::set<int>& sizes, std::int64_t typed, bool up)
{
    if (sizes.empty())
        return up ? std::optional<std::int64_t>(typed + 1) : std::nullopt;
    const auto found = FirstNotSmaller(sizes, typed);
    if (up)
    {
        if (found != sizes.end() && std::next(found) != sizes.end())
            return *std::next(found);
        return typed + 1;
    }
    if (found == sizes.begin())
        return std::nullopt;
    if (found == sizes.end())
        return typed - 1;
    return *std::prev(found);
}
}
