#pragma once

#include <cstdint>

namespace Korvel::Social
{
// How a request of a protocol object ended.
enum class RequestResult : std::int32_t
{
    Done = 0,
    Error = 1,
    Cancelled = 2,
};
}
