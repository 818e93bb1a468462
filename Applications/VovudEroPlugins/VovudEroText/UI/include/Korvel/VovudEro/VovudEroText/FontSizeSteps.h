#pragma once

// How the size box of the text panel moves between the sizes a font family offers.

#include <cstdint>
#include <optional>
#include <set>

namespace Korvel::VovudEro::VovudEroText
{
// The offered size whose row the box shows for a typed size: the size before the first offered
// size that is not smaller, the smallest when that is the first, the largest when none is at
// least as large. None without offered sizes.
std::optional<int> RowSizeFor(const std::set<int>& sizes, std::int64_t typed);

// The size one step up or down from the typed size. Up: the size after the first offered size
// that is not smaller (a typed size that is not offered skips the next one), else one more. Down:
// the size before that one, one less when no size is as large, none from the smallest size or
// without offered sizes.
std::optional<std::int64_t> NeighbourSize(const std::set<int>& sizes, std::int64_t typed, bool up);
}
