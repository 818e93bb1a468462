#pragma once

#include <cstddef>
#include <cstdint>

namespace Korvel::Proc::Photo
{
// Bounds of what the still-image readers accept: files from other programs (the clipboard names
// them) must not make a reader allocate without limit.
constexpr std::uintmax_t MAX_IMAGE_FILE_BYTES = std::uintmax_t(256) << 20;
constexpr std::uint64_t MAX_IMAGE_PIXELS = std::uint64_t(1) << 28;

// True when a picture of that size is within MAX_IMAGE_PIXELS and not empty.
constexpr bool IsAcceptedPictureSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && std::uint64_t(width) * std::uint64_t(height) <= MAX_IMAGE_PIXELS;
}
}
