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
// Who encodes: an FFmpeg encoder, or the core's own zlib PNG writer (PngEncoder).
enum class EncoderKind
{
    FFmpeg,
    Png,
};

struct EncoderEntry
{
    std::string codecId;    // "h264"
    std::string implName;   // ImplNames::FFMPEG
    std::string ffmpegName; // "libx264"
    MediaType type;
    const AVCodec* codec;   // FFmpeg's encoder; null for the core's own
    EncoderKind kind = EncoderKind::FFmpeg;
};

// The built-in encoders FFmpeg actually has, and the core's own, in a fixed order.
const std::vector<EncoderEntry>& GetEncoderCatalog();
}
