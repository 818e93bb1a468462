#pragma once

#include <cstdint>

namespace Korvel::Rv
{
// What the computer does after a recording that ended by itself.
enum PowerAction : std::int32_t
{
    PowerActionNothing = 0,
    PowerActionSleep = 1,
    PowerActionTurnOff = 2,
};
}
