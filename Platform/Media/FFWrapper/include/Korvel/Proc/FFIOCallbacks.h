#pragma once

#include <cstdint>

namespace Korvel::Proc
{
// Callbacks for SafeIOContext over the media layer's byte endpoints. `opaque` is a raw
// Korvel::Core::IDataOutput* (write side) or Korvel::Core::IDataInput* (read side), kept alive by
// the caller. Exceptions never cross into FFmpeg: a failing endpoint is logged and reported as
// AVERROR(EIO) (AVERROR(ENOSPC) when the error text says the device is full).

// Writes all bytes; returns `size` or a negative AVERROR.
int FFWriteCallback(void* opaque, std::uint8_t* buffer, int size);
// Seeks the output; AVSEEK_SIZE answers the output's size.
std::int64_t FFSeekWCallback(void* opaque, std::int64_t offset, int whence);
// Reads up to `size` bytes; AVERROR_EOF at the end.
int FFReadCallback(void* opaque, std::uint8_t* buffer, int size);
// Seeks the input; AVSEEK_SIZE answers the input's size.
std::int64_t FFSeekRCallback(void* opaque, std::int64_t offset, int whence);
}
