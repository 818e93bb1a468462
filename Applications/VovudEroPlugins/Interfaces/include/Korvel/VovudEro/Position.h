#pragma once

#include <QString>

#include <cstdint>

namespace Korvel::VovudEro
{
// Where a panel sits; flags.
enum class Position : std::int32_t
{
    None = 0,
    Bottom = 1,
    Top = 2,
    Left = 4,
    Right = 8,
};

// "Position::None", "Position::Bottom", "Position::Top", "Position::Left" or "Position::Right",
// compared exactly; any other text gives None.
Position PositionFromString(const QString& text);
}
