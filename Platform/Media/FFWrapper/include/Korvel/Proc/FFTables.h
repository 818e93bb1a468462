#pragma once

#include <Korvel/Conf/ChannelLayout.h>
#include <Korvel/Conf/SampleFormats.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/FFmpeg.h>

#include <string>

namespace Korvel::Proc
{
// Explicit tables between the framework's enumerations and FFmpeg's. Never cast one to the other.

// PixFmt -> AVPixelFormat; PIX_FMT_NONE gives AV_PIX_FMT_NONE; any value outside the table throws
// ProcException "Unsupported pixel format <n>".
AVPixelFormat ToAVPixelFormat(PixFmt format);
// AVPixelFormat -> PixFmt; formats without a PixFmt throw ProcException "Unsupported pixel format <name>".
PixFmt FromAVPixelFormat(AVPixelFormat format);
// The same, PIX_FMT_NONE for formats without a PixFmt.
PixFmt TryFromAVPixelFormat(AVPixelFormat format) noexcept;

// SampleFormats <-> AVSampleFormat; SAMPLE_FMT_NONE <-> AV_SAMPLE_FMT_NONE; values outside the
// tables throw ProcException "Unsupported sample format ...".
AVSampleFormat ToAVSampleFormat(Conf::SampleFormats format);
Conf::SampleFormats FromAVSampleFormat(AVSampleFormat format);

// ChannelLayout -> AVChannelLayout of the same FFmpeg name ("mono", "stereo", "2.1", "quad", "5.0",
// "5.1", "7.1"); CH_LAYOUT_UNKNOWN gives an empty layout (0 channels, unspecified order).
AVChannelLayout ToAVChannelLayout(Conf::ChannelLayout layout);
// The layout equal to one of the table; otherwise the usual layout of its channel count
// (LayoutRecord::FindByChannels); CH_LAYOUT_UNKNOWN when there is none.
Conf::ChannelLayout FromAVChannelLayout(const AVChannelLayout& layout);

// Codec ids: text (FFmpeg codec name, "h264") <-> AVCodecID. Unknown texts give AV_CODEC_ID_NONE;
// AV_CODEC_ID_NONE and unknown ids give the empty text.
AVCodecID CodecIDFromTextID(const std::string& codecId);
std::string TextIDFromCodecID(AVCodecID id);
// Long names of the first encoder / decoder FFmpeg has for the id; empty when it has none.
std::string DecoderLongNameFromCodec(AVCodecID id);
std::string EncoderLongNameFromCodec(AVCodecID id);
}
