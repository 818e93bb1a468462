#pragma once

#include <cstdint>

namespace Korvel
{
// Kind of a stream or of a codec description.
enum MediaType : std::int32_t
{
    MEDIA_TYPE_UNKNOWN = 0,
    MEDIA_TYPE_VIDEO = 1,
    MEDIA_TYPE_AUDIO = 2,
};
}
