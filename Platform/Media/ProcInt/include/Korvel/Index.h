#pragma once

#include <cstdint>

namespace Korvel
{
// Index of a stream inside a container (muxer stream indices).
using Index = std::uint32_t;
}
