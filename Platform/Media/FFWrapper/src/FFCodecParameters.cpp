/*
 * Translates a codec description between the framework's property objects and FFmpeg's
 * AVCodecParameters, in both directions. Video and audio take separate branches, while the codec
 * id, bit rate and private data go through code common to both. Colour properties travel as text
 * tags holding FFmpeg's names, and a value FFmpeg calls unspecified becomes an absent tag. Writing
 * to FFmpeg throws on an unknown codec id or unsupported format; reading is more lenient and turns
 * an unsupported pixel format into PIX_FMT_NONE.
 */
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstring>

namespace Korvel::Proc
{
namespace
{
using Codec = Conf::IFormatCodec;
using Video = Conf::IFormatCodecVideo;
using Audio = Conf::IFormatCodecAudio;

// Replaces the extradata of `parameters` with a copy of `data`. The parameters own the copy, and
// an empty vector leaves them with none.
void SetExtradata(const std::vector<std::uint8_t>& data, AVCodecParameters* parameters)
{
    // av_freep also nulls the pointer, so with the size reset the parameters stay consistent if
    // the allocation below fails and throws.
    av_freep(&parameters->extradata);
    parameters->extradata_size = 0;
    if (data.empty())
        return;
    // FFmpeg's bitstream readers may read past the end, so the block carries zeroed padding that
    // extradata_size leaves out: 40 bytes of data give a size of 40 in a larger block.
    parameters->extradata = static_cast<std::uint8_t*>(av_mallocz(data.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!parameters->extradata)
        boost::throw_exception(Korvel::AddStack(Core::MemoryException("Can't allocate extradata")
                                                << Core::MemoryException::TagBlockSize(data.size())),
                               BOOST_CURRENT_LOCATION);
    std::memcpy(parameters->extradata, data.data(), data.size());
    parameters->extradata_size = static_cast<int>(data.size());
}

// The value FFmpeg gives the tag's name; `parse` answers < 0 for an unknown name.
template <class Value>
void ReadColourTag(const Video& video, const std::string& key, int (*parse)(const char*), Value& value)
{
    // A missing or empty tag counts as unknown, and `value` then keeps what it held before;
    // freshly allocated parameters hold the unspecified value there.
    const std::string name = video.GetTag<std::string>(key, std::string());
    const int parsed = name.empty() ? -1 : parse(name.c_str());
    if (parsed >= 0)
        value = static_cast<Value>(parsed);
}

void PutColourTag(Video& video, const std::string& key, bool specified, const char* name)
{
    // `name` is null for a value FFmpeg has no name for. Removing the tag keeps an earlier value
    // from surviving the update.
    if (specified && name)
        video[key] = std::string(name);
    else
        video.RemoveTag(key);
}
}

void FormatCodecToCodecParameters(const Conf::IFormatCodec& codec, AVCodecParameters* parameters)
{
    const std::string codecId = codec.GetCodecId();
    const AVCodecID id = CodecIDFromTextID(codecId);
    // Checked before the first write, so an unknown id leaves `parameters` untouched. The format
    // conversions below can still throw after some fields are set.
    if (id == AV_CODEC_ID_NONE)
        boost::throw_exception(Korvel::AddStack(ProcException("Unknown codec id '" + codecId + "'")
                                                << TagCodecID(codecId)),
                               BOOST_CURRENT_LOCATION);
    parameters->codec_id = id;
    parameters->bit_rate = codec.GetTag<std::int64_t>(Codec::TAG_BITRATE, 0);

    if (const auto* video = dynamic_cast<const Video*>(&codec))
    {
        parameters->codec_type = AVMEDIA_TYPE_VIDEO;
        const Conf::FrameInfo info = video->GetFrameInfo();
        parameters->width = static_cast<int>(info.width);
        parameters->height = static_cast<int>(info.height);
        // With either part zero, the aspect ratio already in `parameters` stays as it is.
        if (info.aspectX != 0 && info.aspectY != 0)
            parameters->sample_aspect_ratio = AVRational{static_cast<int>(info.aspectX), static_cast<int>(info.aspectY)};
        parameters->format = ToAVPixelFormat(video->GetPixelFormat());
        ReadColourTag(*video, Video::TAG_COLOR_RANGE, &av_color_range_from_name, parameters->color_range);
        ReadColourTag(*video, Video::TAG_COLOR_MATRIX, &av_color_space_from_name, parameters->color_space);
        ReadColourTag(*video, Video::TAG_COLOR_PRIMARIES, &av_color_primaries_from_name, parameters->color_primaries);
        ReadColourTag(*video, Video::TAG_COLOR_TRANSFER, &av_color_transfer_from_name, parameters->color_trc);
    }
    else if (const auto* audio = dynamic_cast<const Audio*>(&codec))
    {
        parameters->codec_type = AVMEDIA_TYPE_AUDIO;
        parameters->format = ToAVSampleFormat(audio->GetSampleFormat());
        const int sampleRate = audio->GetSampleRate();
        parameters->sample_rate = sampleRate > 0 ? sampleRate : 0;
        // A layout in custom order owns a heap-allocated channel map, which a plain assignment
        // would leak.
        av_channel_layout_uninit(&parameters->ch_layout);
        parameters->ch_layout = ToAVChannelLayout(audio->GetChannelLayout());
        parameters->frame_size = static_cast<int>(audio->GetTag<std::int64_t>(Audio::TAG_FRAME_SIZE, 0));
    }
    SetExtradata(codec.GetPrivateData(), parameters);
}

// Returns null for media types other than video and audio. `frameRate` is used for video alone,
// and only when both its parts are positive.
boost::intrusive_ptr<Conf::IFormatCodec> CodecParametersToFormatCodec(const AVCodecParameters& parameters,
                                                                      AVRational frameRate)
{
    boost::intrusive_ptr<Conf::IFormatCodec> result;
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO)
    {
        auto video = Video::Create();
        const AVRational aspect = parameters.sample_aspect_ratio;
        const bool hasAspect = aspect.num > 0 && aspect.den > 0;
        // Clamping comes before the unsigned cast, since a width of -1 would otherwise turn into
        // 4294967295. An unknown aspect ratio is taken as square pixels, 1:1.
        video->InitByPixelAspect(static_cast<std::uint32_t>(std::max(parameters.width, 0)),
                                 static_cast<std::uint32_t>(std::max(parameters.height, 0)),
                                 hasAspect ? aspect.num : 1, hasAspect ? aspect.den : 1);
        if (frameRate.num > 0 && frameRate.den > 0)
            video->SetFrameRate(frameRate.num, frameRate.den);
        // The non-throwing lookup lets a stream with an unsupported pixel format still be
        // described.
        video->SetPixelFormat(TryFromAVPixelFormat(static_cast<AVPixelFormat>(parameters.format)));
        SetColourTags(*video, parameters.color_range, parameters.color_space, parameters.color_primaries,
                      parameters.color_trc);
        result = video;
    }
    else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO)
    {
        auto audio = Audio::Create();
        if (parameters.sample_rate > 0)
            audio->SetSampleRate(parameters.sample_rate);
        const auto format = static_cast<AVSampleFormat>(parameters.format);
        // FromAVSampleFormat throws for a value missing from its table, so numbers from
        // AV_SAMPLE_FMT_NB upwards are skipped here.
        if (format != AV_SAMPLE_FMT_NONE && format < AV_SAMPLE_FMT_NB)
            audio->SetSampleFormat(FromAVSampleFormat(format));
        audio->SetChannelLayout(FromAVChannelLayout(parameters.ch_layout));
        if (parameters.frame_size > 0)
            (*audio)[Audio::TAG_FRAME_SIZE] = static_cast<std::int64_t>(parameters.frame_size);
        result = audio;
    }
    else
    {
        return nullptr;
    }
    const std::string codecId = TextIDFromCodecID(parameters.codec_id);
    result->SetCodecId(codecId.empty() ? Codec::CODEC_ID_NONE : codecId);
    if (parameters.bit_rate > 0)
        (*result)[Codec::TAG_BITRATE] = static_cast<std::int64_t>(parameters.bit_rate);
    if (parameters.extradata && parameters.extradata_size > 0)
        result->SetPrivateData(
            std::vector<std::uint8_t>(parameters.extradata, parameters.extradata + parameters.extradata_size));
    return result;
}

void SetColourTags(Conf::IFormatCodecVideo& video, AVColorRange range, AVColorSpace matrix,
                   AVColorPrimaries primaries, AVColorTransferCharacteristic transfer)
{
    PutColourTag(video, Video::TAG_COLOR_RANGE, range != AVCOL_RANGE_UNSPECIFIED, av_color_range_name(range));
    PutColourTag(video, Video::TAG_COLOR_MATRIX, matrix != AVCOL_SPC_UNSPECIFIED, av_color_space_name(matrix));
    PutColourTag(video, Video::TAG_COLOR_PRIMARIES, primaries != AVCOL_PRI_UNSPECIFIED,
                 av_color_primaries_name(primaries));
    PutColourTag(video, Video::TAG_COLOR_TRANSFER, transfer != AVCOL_TRC_UNSPECIFIED,
                 av_color_transfer_name(transfer));
}
}
