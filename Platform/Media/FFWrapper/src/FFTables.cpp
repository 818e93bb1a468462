/*
 * Maps pixel formats, sample formats, channel layouts and codec ids between the framework and
 * FFmpeg. The first three use fixed tables searched linearly in either direction, so one row
 * serves both ways. Codec ids and long names are looked up in libavcodec's own registries instead.
 * "None" values are handled apart from the table rows, and strict conversions end in a common
 * throwing helper when no row matches.
 */
#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <array>
#include <utility>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace Korvel::Proc
{
namespace
{
// One row per PixFmt of the framework's table (PixFmtDescription); mapped by name, never by number.
const std::array<std::pair<PixFmt, AVPixelFormat>, 16>& PixelFormats()
{
    // The array size must follow the number of rows. Too many rows fail to compile, but too few
    // leave zero-filled pairs at the end that the lookups would compare as well.
    static const std::array<std::pair<PixFmt, AVPixelFormat>, 16> table = {{
        {PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P},
        {PIX_FMT_YUYV422, AV_PIX_FMT_YUYV422},
        {PIX_FMT_RGB24, AV_PIX_FMT_RGB24},
        {PIX_FMT_BGR24, AV_PIX_FMT_BGR24},
        {PIX_FMT_GRAY8, AV_PIX_FMT_GRAY8},
        {PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ420P},
        {PIX_FMT_NV12, AV_PIX_FMT_NV12},
        {PIX_FMT_ARGB, AV_PIX_FMT_ARGB},
        {PIX_FMT_RGBA, AV_PIX_FMT_RGBA},
        {PIX_FMT_ABGR, AV_PIX_FMT_ABGR},
        {PIX_FMT_BGRA, AV_PIX_FMT_BGRA},
        {PIX_FMT_GBRP, AV_PIX_FMT_GBRP},
        {PIX_FMT_0RGB, AV_PIX_FMT_0RGB},
        {PIX_FMT_RGB0, AV_PIX_FMT_RGB0},
        {PIX_FMT_0BGR, AV_PIX_FMT_0BGR},
        {PIX_FMT_BGR0, AV_PIX_FMT_BGR0},
    }};
    return table;
}

const std::array<std::pair<Conf::SampleFormats, AVSampleFormat>, 12>& SampleFormats()
{
    // Interleaved and planar variants are separate rows, since they differ in memory layout: S16
    // keeps all channels in one plane, S16P uses one plane per channel.
    static const std::array<std::pair<Conf::SampleFormats, AVSampleFormat>, 12> table = {{
        {Conf::SAMPLE_FMT_U8, AV_SAMPLE_FMT_U8},
        {Conf::SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16},
        {Conf::SAMPLE_FMT_S32, AV_SAMPLE_FMT_S32},
        {Conf::SAMPLE_FMT_FLT, AV_SAMPLE_FMT_FLT},
        {Conf::SAMPLE_FMT_DBL, AV_SAMPLE_FMT_DBL},
        {Conf::SAMPLE_FMT_U8P, AV_SAMPLE_FMT_U8P},
        {Conf::SAMPLE_FMT_S16P, AV_SAMPLE_FMT_S16P},
        {Conf::SAMPLE_FMT_S32P, AV_SAMPLE_FMT_S32P},
        {Conf::SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLTP},
        {Conf::SAMPLE_FMT_DBLP, AV_SAMPLE_FMT_DBLP},
        {Conf::SAMPLE_FMT_S64, AV_SAMPLE_FMT_S64},
        {Conf::SAMPLE_FMT_S64P, AV_SAMPLE_FMT_S64P},
    }};
    return table;
}

// Native-order channel masks of the framework's layouts, chosen by FFmpeg's layout names
// ("5.0" and "5.1" are FFmpeg's back-speaker variants).
const std::array<std::pair<Conf::ChannelLayout, std::uint64_t>, 7>& ChannelLayouts()
{
    static const std::array<std::pair<Conf::ChannelLayout, std::uint64_t>, 7> table = {{
        {Conf::CH_LAYOUT_MONO, AV_CH_LAYOUT_MONO},
        {Conf::CH_LAYOUT_STEREO, AV_CH_LAYOUT_STEREO},
        {Conf::CH_LAYOUT_2_1, AV_CH_LAYOUT_2POINT1},
        {Conf::CH_LAYOUT_QUAD, AV_CH_LAYOUT_QUAD},
        {Conf::CH_LAYOUT_5_0, AV_CH_LAYOUT_5POINT0_BACK},
        {Conf::CH_LAYOUT_5_1, AV_CH_LAYOUT_5POINT1_BACK},
        {Conf::CH_LAYOUT_7_1, AV_CH_LAYOUT_7POINT1},
    }};
    return table;
}

// A layout built from a mask is in native order and owns no heap memory, so it can be copied and
// dropped without av_channel_layout_uninit. The mask must not be zero, which FFmpeg rejects.
AVChannelLayout FromMask(std::uint64_t mask)
{
    AVChannelLayout layout{};
    av_channel_layout_from_mask(&layout, mask);
    return layout;
}

// Being [[noreturn]], it lets the converters end with this call and no return statement after it.
[[noreturn]] void Unsupported(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(ProcException(text)), BOOST_CURRENT_LOCATION);
}
}

AVPixelFormat ToAVPixelFormat(PixFmt format)
{
    if (format == PIX_FMT_NONE)
        return AV_PIX_FMT_NONE;
    for (const auto& [ours, theirs] : PixelFormats())
        if (ours == format)
            return theirs;
    Unsupported("Unsupported pixel format " + std::to_string(static_cast<int>(format)));
}

// PIX_FMT_NONE is the answer both for AV_PIX_FMT_NONE and for a format without a row; callers that
// must tell these apart use FromAVPixelFormat.
PixFmt TryFromAVPixelFormat(AVPixelFormat format) noexcept
{
    for (const auto& [ours, theirs] : PixelFormats())
        if (theirs == format)
            return ours;
    return PIX_FMT_NONE;
}

PixFmt FromAVPixelFormat(AVPixelFormat format)
{
    if (format == AV_PIX_FMT_NONE)
        return PIX_FMT_NONE;
    const PixFmt ours = TryFromAVPixelFormat(format);
    // AV_PIX_FMT_NONE has already returned above, so PIX_FMT_NONE can only mean a missing row
    // here.
    if (ours == PIX_FMT_NONE)
    {
        // The name is null for a number FFmpeg does not know, and the message then shows the
        // number.
        const char* name = av_get_pix_fmt_name(format);
        Unsupported(std::string("Unsupported pixel format ") + (name ? name : std::to_string(int(format))));
    }
    return ours;
}

AVSampleFormat ToAVSampleFormat(Conf::SampleFormats format)
{
    if (format == Conf::SAMPLE_FMT_NONE)
        return AV_SAMPLE_FMT_NONE;
    for (const auto& [ours, theirs] : SampleFormats())
        if (ours == format)
            return theirs;
    Unsupported("Unsupported sample format " + std::to_string(static_cast<int>(format)));
}

Conf::SampleFormats FromAVSampleFormat(AVSampleFormat format)
{
    if (format == AV_SAMPLE_FMT_NONE)
        return Conf::SAMPLE_FMT_NONE;
    for (const auto& [ours, theirs] : SampleFormats())
        if (theirs == format)
            return ours;
    Unsupported("Unsupported sample format " + std::to_string(static_cast<int>(format)));
}

AVChannelLayout ToAVChannelLayout(Conf::ChannelLayout layout)
{
    for (const auto& [ours, mask] : ChannelLayouts())
        if (ours == layout)
            return FromMask(mask);
    // Reached when no row matched. Only the unknown layout may pass as an empty one; another value
    // throws.
    if (layout != Conf::CH_LAYOUT_UNKNOWN)
        Unsupported("Unsupported channel layout " + std::to_string(static_cast<int>(layout)));
    AVChannelLayout empty{};
    empty.order = AV_CHANNEL_ORDER_UNSPEC;
    empty.nb_channels = 0;
    return empty;
}

Conf::ChannelLayout FromAVChannelLayout(const AVChannelLayout& layout)
{
    for (const auto& [ours, mask] : ChannelLayouts())
    {
        const AVChannelLayout theirs = FromMask(mask);
        // Zero means equal; a positive result (different) and a negative one (error) both move on
        // to the next row. A two-channel layout of unspecified order equals no row and is resolved
        // by its channel count, 2. In the same way "5.1(side)" differs from the back-speaker row
        // and is looked up as 6 channels.
        if (av_channel_layout_compare(&layout, &theirs) == 0)
            return ours;
    }
    return Conf::LayoutRecord::FindByChannels(layout.nb_channels).value;
}

AVCodecID CodecIDFromTextID(const std::string& codecId)
{
    // Descriptors name the coding format, not an implementation: "h264" is found, while an encoder
    // name such as "libx264" gives AV_CODEC_ID_NONE. The lookup works even if FFmpeg was built
    // without a codec for the format.
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get_by_name(codecId.c_str());
    return descriptor ? descriptor->id : AV_CODEC_ID_NONE;
}

std::string TextIDFromCodecID(AVCodecID id)
{
    if (id == AV_CODEC_ID_NONE)
        return std::string();
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(id);
    return descriptor ? descriptor->name : std::string();
}

std::string DecoderLongNameFromCodec(AVCodecID id)
{
    // The result depends on which decoders the linked FFmpeg was built with. The long name is
    // tested too, because it may be null.
    const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_decoder(id);
    return codec && codec->long_name ? codec->long_name : std::string();
}

std::string EncoderLongNameFromCodec(AVCodecID id)
{
    const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_encoder(id);
    return codec && codec->long_name ? codec->long_name : std::string();
}
}
