#pragma once

#include <cstdint>

namespace Korvel::Rv
{
// The kind of converter a request goes to.
enum class ConverterType : std::int32_t
{
    Video = 0,
    Photo = 1,
};
}
