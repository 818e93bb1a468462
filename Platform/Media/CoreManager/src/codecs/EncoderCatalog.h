#pragma once

// The encoders the core offers: codec id, implementation name and FFmpeg encoder.

#include <Korvel/MediaType.h>

#include <string>
#include <vector>

extern "C" {
struct AVCodec;
}

namespace Korvel::Core::Details
{
struct EncoderEntry
{
    std::string codecId;    // "h264"
    std::string implName;   // ImplNames::FFMPEG
    std::string ffmpegName; // "libx264"
    MediaType type;
    const AVCodec* codec;   // FFmpeg's encoder
};

// The built-in encoders FFmpeg actually has, in a fixed order.
const std::vector<EncoderEntry>& GetEncoderCatalog();
}
