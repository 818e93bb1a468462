/*
 * Turns a codec description into a stream of an FFmpeg output context. AddOutputStream builds the
 * codec parameters in a temporary, corrects the codec tag there, copies them into the new stream
 * and then sets what depends on the media type. The order matters: the aspect ratio is read from
 * the copied parameters, and the GIF time base replaces the one set for video.
 */
#include "StreamSetup.h"

#include "MuxerErrors.h"

#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/AddMetadata.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <glog/logging.h>

extern "C" {
#include <libavutil/spherical.h>
}

#include <cstdint>

namespace Korvel::Proc::MuxerDetails
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;

// Codec tag rules; a later rule overrides an earlier one.
void ApplyCodecTag(const AVFormatContext& context, const IFormatCodec& codec, bool lossless,
                   AVCodecParameters& parameters)
{
    // For a lossless codec the tag comes from the container's own table. When the table has no
    // entry for the codec, the tag set so far stays; a container without a table gets 0, which
    // leaves the choice to the muxer.
    if (lossless && parameters.codec_id != AV_CODEC_ID_NONE)
    {
        if (context.oformat->codec_tag)
        {
            unsigned int tag = 0;
            if (av_codec_get_tag2(context.oformat->codec_tag, parameters.codec_id, &tag))
                parameters.codec_tag = tag;
        }
        else
        {
            parameters.codec_tag = 0;
        }
    }
    // These tags are set whether the codec is lossless or not. For UTVIDEO and HAP the tag is a
    // parameter of the codec, and 0 when that is absent.
    const std::string codecId = codec.GetCodecId();
    if (codecId == IFormatCodecVideo::CODEC_ID_H265)
        parameters.codec_tag = MKTAG('h', 'v', 'c', '1');
    if (codecId == IFormatCodecVideo::CODEC_ID_UTVIDEO || codecId == IFormatCodecVideo::CODEC_ID_HAP)
        parameters.codec_tag = static_cast<std::uint32_t>(codec.GetParameter<std::int64_t>(IFormatCodec::TAG_FOURCC, 0));
}

// Degrees to FFmpeg's 16.16 fixed point.
std::int32_t ToFixed16(double degrees)
{
    // 90 degrees become 90 * 65536 = 5898240. What is finer than 1/65536 degree is cut off toward
    // zero, and the result fits 32 bits for angles below 32768 degrees in size.
    return static_cast<std::int32_t>(degrees * (1 << 16));
}

void AddSphericalInfo(AVStream& stream, const Conf::SphericalInfo& info)
{
    std::size_t size = 0;
    AVSphericalMapping* mapping = av_spherical_alloc(&size);
    if (!mapping)
    {
        VLOG(21) << "Failed to add 360 metainfo!";
        return;
    }
    mapping->projection = AV_SPHERICAL_EQUIRECTANGULAR;
    mapping->yaw = ToFixed16(info.yaw);
    mapping->pitch = ToFixed16(info.pitch);
    mapping->roll = ToFixed16(info.roll);
    // On success the stream owns the mapping and frees it; on failure it still belongs to this
    // function, hence the av_free.
    if (av_stream_add_side_data(&stream, AV_PKT_DATA_SPHERICAL, reinterpret_cast<std::uint8_t*>(mapping), size) < 0)
    {
        av_free(mapping);
        VLOG(21) << "Failed to add 360 metainfo!";
        return;
    }
    VLOG(31) << "360 metainfo added succesfully!";
}

void SetupVideo(AVStream& stream, const IFormatCodec& codec)
{
    if (codec.GetParameter<bool>(IFormatCodecVideo::TAG_COVER_FLAG, false))
    {
        PutMetadata(&stream.metadata, "disposition", "attached_pic");
        stream.disposition |= AV_DISPOSITION_ATTACHED_PIC;
    }
    const auto* video = dynamic_cast<const IFormatCodecVideo*>(&codec);
    if (video && video->SphericalInfoExist())
        AddSphericalInfo(stream, video->GetSphericalInfo());

    // The default 0/1 fails the check below, so a codec without a frame rate leaves both fields as
    // FFmpeg made them. With 30000/1001 the time base becomes 1001/30000, one tick per frame.
    const auto fps = codec.GetParameter<Core::Property::Rational>(IFormatCodecVideo::TAG_FPS, {0, 1});
    if (fps.numerator() > 0 && fps.denominator() > 0)
    {
        stream.time_base = AVRational{static_cast<int>(fps.denominator()), static_cast<int>(fps.numerator())};
        stream.avg_frame_rate = AVRational{static_cast<int>(fps.numerator()), static_cast<int>(fps.denominator())};
    }
}

void SetupAudio(AVStream& stream, const IFormatCodec& codec)
{
    // 48000 Hz gives a time base of 1/48000; zero or less leaves the time base alone.
    const auto sampleRate = codec.GetParameter<std::int64_t>(IFormatCodecAudio::TAG_SAMPLE_RATE, 0);
    if (sampleRate > 0)
        stream.time_base = AVRational{1, static_cast<int>(sampleRate)};
}
}

AVStream* AddOutputStream(AVFormatContext* context, const std::string& container, const Conf::IFormatCodec& codec)
{
    AVStream* stream = avformat_new_stream(context, nullptr);
    if (!stream)
        ThrowMuxerError("Can't create new stream: unknown error.");

    const bool lossless = codec.GetParameter<bool>(IFormatCodec::TAG_LOSSLESS, false);
    SafeCodecParameters parameters;
    FormatCodecToCodecParameters(codec, parameters.get());
    ApplyCodecTag(*context, codec, lossless, *parameters.get());

    const int copied = avcodec_parameters_copy(stream->codecpar, parameters.get());
    // The url may be null, and a std::string must not be built from a null pointer.
    if (copied < 0)
        ThrowMuxerError(MakeWriteError("Can't set stream parameters", copied, context->url ? context->url : ""));
    stream->start_time = 0;
    AddMetadata(codec.GetMetadata(), &stream->metadata);

    // Missing private data is only logged; the stream is still added.
    if (!lossless && Conf::FormatHasGlobalHeader(container) && Conf::CodecHasGlobalHeader(codec.GetCodecId())
        && !codec.HasPrivateData())
        LOG(WARNING) << "Encoder have to provide private data, but there is no any, file may be corrupted";

    stream->sample_aspect_ratio = stream->codecpar->sample_aspect_ratio;

    switch (codec.GetMediaType())
    {
    case MEDIA_TYPE_VIDEO:
        SetupVideo(*stream, codec);
        break;
    case MEDIA_TYPE_AUDIO:
        SetupAudio(*stream, codec);
        break;
    default:
        break;
    }
    // This comes after the switch because SetupVideo may have set the time base from the frame
    // rate. GIF counts its delays in hundredths of a second; the average frame rate stays as set.
    if (stream->codecpar->codec_id == AV_CODEC_ID_GIF)
        stream->time_base = AVRational{1, 100};
    return stream;
}
}
