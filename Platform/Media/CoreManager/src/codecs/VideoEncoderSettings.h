#pragma once

// What a video codec description asks of an encoder, and how that becomes FFmpeg settings.

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Core::Details
{
struct VideoEncoderSettings
{
    std::string codecId;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    AVRational frameRate{0, 1};
    AVRational sampleAspect{1, 1};
    std::string bitrateMode;              // TAG_BITRATE_MODE_*; empty: none given
    std::int64_t bitrate = 0;             // TAG_BITRATE; 0: none given
    std::optional<std::int64_t> quality;  // TAG_CODEC_OPTIONS_ENCODE/TAG_QUALITY, else TAG_QUALITY
    std::optional<std::int64_t> keyFrameInterval; // TAG_MAX_I_FRAME_INTERVAL
    std::optional<std::int64_t> maxBFrames;       // TAG_MAX_B_FRAME_SEQUENCE
    std::string preset;                   // TAG_CODEC_OPTIONS_ENCODE/TAG_PRESET
    std::string profile;                  // TAG_CODEC_OPTIONS_ENCODE/TAG_PROFILE
    std::vector<std::pair<std::string, std::string>> otherOptions; // further encoder options, as text
    bool globalHeader = false;            // TAG_GLOBAL_HEADER
    bool live = false;                    // TAG_CODEC_OPTIONS_ENCODE/ENCODE_OPTION_LIVE
};

// Reads the description; size and frame rate come from the description when it sets them, else
// from the input stream's format. A missing size or frame rate, or a value of the wrong type,
// throws CodecFactoryException (code 10, the codec id).
VideoEncoderSettings ReadVideoEncoderSettings(const Core::Property& description,
                                              const Conf::IFormatCodecVideo& input);

// Whether the FFmpeg encoder `encoderName` has a private option `key` ("dpi" of tiff).
bool EncoderHasOption(const std::string& encoderName, const std::string& key);

// Rate control, GOP, B-frames, presets and profile for the FFmpeg encoder `encoderName`
// (libx264, libvpx, mjpeg; other encoders get the generic bitrate settings).
void ConfigureVideoContext(AVCodecContext& context, const std::string& encoderName,
                           const VideoEncoderSettings& settings, Proc::SafeDictionary& options);

// Threads of a multithreaded libx264 encoder of live frames, as many as the picture rate needs:
// one per 75 million pixels a second, at least two, at most the processors (1080p at 30 or 60
// frames a second gets two, 4K at 30 four). Frame threads cost the least processor time per
// picture (slice threads cost a third more at 4K) but hold one picture each and delay the first
// packet by one frame per further thread; they are used while that delay stays within 100 ms.
// Larger picture rates use slice threads, all threads on one picture, so a picture leaves the
// encoder as soon as it is encoded. The lookahead runs inside the encoding call either way and
// adds no frame of delay. A thread with nothing to encode waits and costs nothing.
struct X264Threads
{
    int type = FF_THREAD_FRAME; // FF_THREAD_FRAME or FF_THREAD_SLICE
    int count = 2;
};
X264Threads ChooseX264Threads(const VideoEncoderSettings& settings, unsigned processors);
void ConfigureX264Threads(AVCodecContext& context, const VideoEncoderSettings& settings, unsigned processors,
                          Proc::SafeDictionary& options);
}
