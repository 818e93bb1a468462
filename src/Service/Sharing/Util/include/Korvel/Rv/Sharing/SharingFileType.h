#pragma once

#include <cstdint>

namespace Korvel::Rv
{
// The kind of a shared file.
enum class SharingFileType : std::int32_t
{
    Video = 0,
    Image = 1,
};
}
