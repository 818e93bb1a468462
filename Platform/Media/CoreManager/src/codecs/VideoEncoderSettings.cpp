/*
 * Turns the property tree of a codec description into a settings struct, then writes that struct
 * into an FFmpeg codec context and an option dictionary. Reading comes first and throws unless
 * size and frame rate are usable, so the later steps can divide by the rate. ConfigureVideoContext
 * picks the rate control by encoder name and then adds the caller's own options, which win over
 * the values set before them. ConfigureX264Threads has to follow it, because it extends an x264
 * parameter string that may come from those options.
 */
#include "VideoEncoderSettings.h"

#include "CodecErrors.h"

#include <Korvel/Conf/DefaultVideoBitrate.h>
#include <Korvel/Proc/FFTime.h>
#include <Korvel/Proc/LiveEncoding.h>

#include <boost/rational.hpp>

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>

namespace Korvel::Core::Details
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecVideo;

// The pointer refers into the node, so it is usable no longer than the node itself; null means
// there is no such child.
const Core::Property* Find(const Core::Property& node, const std::string& key)
{
    const auto found = node.FindChild(key);
    return found == node.end() ? nullptr : &*found;
}

// An absent child and a child that is itself a node both give nullopt, so callers choose their
// default with value_or and can tell a given 0 from nothing given.
template <class T>
std::optional<T> Read(const Core::Property& node, const std::string& key)
{
    const Core::Property* child = Find(node, key);
    if (!child || child->GetType() == Core::Property::Type::Node)
        return std::nullopt;
    return Core::GetValue<T>(*child);
}

// Produces the text form av_dict_set takes: true becomes "1", 0.5 becomes "0.500000" and a
// rational stays a fraction such as "30000/1001".
std::string AsText(const Core::Property& value)
{
    using Type = Core::Property::Type;
    switch (value.GetType())
    {
    case Type::String:
        return value.GetString();
    case Type::Int64:
        return std::to_string(value.GetInt64());
    case Type::Bool:
        return value.GetBool() ? "1" : "0";
    case Type::Double:
        return std::to_string(value.GetDouble());
    case Type::Rational:
        return std::to_string(value.GetRational().numerator()) + "/" + std::to_string(value.GetRational().denominator());
    case Type::Node:
        break;
    }
    return std::string();
}

void SetOption(Proc::SafeDictionary& options, const std::string& key, const std::string& value)
{
    // av_dict_set may allocate or replace the dictionary, so the raw pointer is taken out and the
    // resulting one is put back. This happens before the result is checked; otherwise a throw
    // would leak the dictionary.
    AVDictionary* dictionary = options.release();
    const int result = av_dict_set(&dictionary, key.c_str(), value.c_str(), 0);
    options.reset(dictionary);
    Proc::CheckFFmpegResult(result, "Can't set the encoder option " + key, Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE);
}

// For defaults that must give way to an entry already in the dictionary; SetOption by contrast
// replaces it.
void SetIfAbsent(Proc::SafeDictionary& options, const std::string& key, const std::string& value)
{
    if (!av_dict_get(options.get(), key.c_str(), nullptr, 0))
        SetOption(options, key, value);
}

double Fps(const VideoEncoderSettings& settings)
{
    return av_q2d(settings.frameRate);
}

std::int64_t DefaultBitrate(const VideoEncoderSettings& settings)
{
    return Conf::GetDefaultVideoBitrate(settings.codecId, settings.width, settings.height, Fps(settings), -1);
}

// The bitrate of the constant-bitrate modes.
std::int64_t ConstantBitrate(const VideoEncoderSettings& settings)
{
    if (settings.bitrateMode == IFormatCodec::TAG_BITRATE_MODE_CBR && settings.bitrate > 0)
        return settings.bitrate;
    // CBR_AUTO (or CBR without a bitrate): the source's bitrate is not known to an encoder of
    // raw frames, so the proposed default for this size and rate.
    return DefaultBitrate(settings);
}

// Decides between quality and bitrate control for all the encoders below. VBR means quality even
// when a bitrate is given too; with no mode named, a given quality or the lack of a bitrate
// selects it.
bool QualityMode(const VideoEncoderSettings& settings)
{
    if (settings.bitrateMode == IFormatCodec::TAG_BITRATE_MODE_VBR)
        return true;
    if (settings.bitrateMode.empty())
        return settings.quality.has_value() || settings.bitrate <= 0;
    return false;
}

void ConfigureX264(AVCodecContext& context, const VideoEncoderSettings& settings, Proc::SafeDictionary& options)
{
    if (QualityMode(settings))
    {
        // Without a given quality the crf is 23; values outside x264's 0 to 51 are pulled to the
        // nearer end, so 60 becomes 51.
        SetOption(options, "crf", std::to_string(std::clamp<std::int64_t>(settings.quality.value_or(23), 0, 51)));
    }
    else
    {
        const std::int64_t bitrate = ConstantBitrate(settings);
        context.bit_rate = bitrate;
        context.rc_max_rate = bitrate;
        // The buffer holds two seconds at the peak rate: 4,000,000 bits a second give 8,000,000
        // bits. The field is an int, so the product is formed in 64 bits and capped; the cap takes
        // effect from 1,073,741,824 bits a second.
        context.rc_buffer_size = static_cast<int>(std::min<std::int64_t>(2 * bitrate, INT32_MAX));
    }
    if (!settings.preset.empty())
        SetOption(options, "preset", settings.preset);
    if (!settings.profile.empty())
        SetOption(options, "profile", settings.profile);
}

void ConfigureVpx(AVCodecContext& context, const VideoEncoderSettings& settings, Proc::SafeDictionary& options)
{
    if (QualityMode(settings))
    {
        // Constrained quality: VP8 needs a bitrate cap next to crf.
        SetOption(options, "crf", std::to_string(std::clamp<std::int64_t>(settings.quality.value_or(30), 4, 63)));
        context.bit_rate = 2 * DefaultBitrate(settings);
    }
    else
    {
        const std::int64_t bitrate = ConstantBitrate(settings);
        context.bit_rate = bitrate;
        // Equal minimum, average and maximum rates are what make FFmpeg's libvpx wrapper choose
        // constant bitrate.
        context.rc_min_rate = bitrate;
        context.rc_max_rate = bitrate;
        context.rc_buffer_size = static_cast<int>(std::min<std::int64_t>(2 * bitrate, INT32_MAX));
    }
    // Recording encodes in real time.
    SetIfAbsent(options, "deadline", "realtime");
    SetIfAbsent(options, "cpu-used", "8");
    // For libvpx the preset is a deadline name. It is written after the default above, so it
    // replaces "realtime" while cpu-used stays as it is.
    if (!settings.preset.empty())
        SetOption(options, "deadline", settings.preset);
}

// FFmpeg's TIFF encoder names the old PKZIP code 32946 "deflate"; files carry the standard
// Adobe code 8, which every reader knows.
std::string EncoderOptionValue(const std::string& encoderName, const std::string& key, const std::string& value)
{
    if (encoderName == "tiff" && key == "compression_algo" && value == "deflate")
        return "8";
    return value;
}

void ConfigureMjpeg(AVCodecContext& context, const VideoEncoderSettings& settings)
{
    context.color_range = AVCOL_RANGE_JPEG;
    if (QualityMode(settings))
    {
        const std::int64_t quality = std::clamp<std::int64_t>(settings.quality.value_or(80), 1, 100);
        // Maps quality 1 to 100 linearly onto the quantiser scale 31 to 2, where smaller is
        // better. Quality 80 gives 2 + 20 * 29 / 99 = 7.86, rounded to 8; quality 100 gives 2 and
        // quality 1 gives 31.
        const long qscale = std::clamp<long>(std::lround(2 + (100 - quality) * 29.0 / 99.0), 2, 31);
        // Without this flag the encoder would not use global_quality as a fixed quantiser; that
        // field is in lambda units, hence the factor FF_QP2LAMBDA.
        context.flags |= AV_CODEC_FLAG_QSCALE;
        context.global_quality = static_cast<int>(FF_QP2LAMBDA * qscale);
    }
    else
    {
        context.bit_rate = ConstantBitrate(settings);
    }
}
}

bool EncoderHasOption(const std::string& encoderName, const std::string& key)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    if (!codec || !codec->priv_class)
        return false;
    const AVClass* options = codec->priv_class;
    // No encoder instance exists here, so the search runs on a fake object: the address of a
    // pointer to the class looks like an object whose first member is its AVClass. Options common
    // to all codec contexts are not found this way.
    return av_opt_find(&options, key.c_str(), nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ) != nullptr;
}

VideoEncoderSettings ReadVideoEncoderSettings(const Core::Property& description, const Conf::IFormatCodecVideo& input)
{
    VideoEncoderSettings settings;
    // Read before the try block so that the handlers below can name the codec in their error.
    settings.codecId = Read<std::string>(description, IFormatCodec::TAG_CODEC_ID).value_or(std::string());
    try
    {
        const Conf::FrameInfo info = input.GetFrameInfo();
        settings.width = static_cast<std::uint32_t>(Read<std::int64_t>(description, IFormatCodecVideo::TAG_WIDTH).value_or(0));
        settings.height = static_cast<std::uint32_t>(Read<std::int64_t>(description, IFormatCodecVideo::TAG_HEIGHT).value_or(0));
        // Width and height are replaced together: a description with width 1280 and no height
        // takes both from the input, which avoids mixing two picture shapes.
        if (settings.width == 0 || settings.height == 0)
        {
            settings.width = info.width;
            settings.height = info.height;
        }
        if (info.aspectX > 0 && info.aspectY > 0)
            settings.sampleAspect = AVRational{static_cast<int>(info.aspectX), static_cast<int>(info.aspectY)};

        auto rate = Read<Core::Property::Rational>(description, IFormatCodecVideo::TAG_FPS);
        if (!rate || *rate <= 0)
            rate = input.GetFrameRate();
        // A rate that is still not positive leaves the default 0/1 in place, which the check after
        // the try block turns into an exception.
        if (*rate > 0)
            settings.frameRate = Proc::ToAVRational(*rate);

        settings.bitrateMode = Read<std::string>(description, IFormatCodec::TAG_BITRATE_MODE).value_or(std::string());
        settings.bitrate = Read<std::int64_t>(description, IFormatCodec::TAG_BITRATE).value_or(0);
        settings.quality = Read<std::int64_t>(description, IFormatCodec::TAG_QUALITY);
        settings.keyFrameInterval = Read<std::int64_t>(description, IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL);
        settings.maxBFrames = Read<std::int64_t>(description, IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE);
        settings.globalHeader = Read<bool>(description, IFormatCodec::TAG_GLOBAL_HEADER).value_or(false);

        // Runs after the general quality was read, so a quality among the encoder options
        // overrides it. Names with a field of their own go there; other plain values are kept as
        // text in their given order and reach the encoder under their own names.
        if (const Core::Property* options = Find(description, IFormatCodec::TAG_CODEC_OPTIONS_ENCODE))
        {
            for (const Core::Property& option : *options)
            {
                const std::string& key = option.GetName();
                if (key == IFormatCodec::TAG_QUALITY)
                    settings.quality = Core::GetValue<std::int64_t>(option);
                else if (key == IFormatCodec::TAG_PRESET)
                    settings.preset = option.GetString();
                else if (key == IFormatCodec::TAG_PROFILE)
                    settings.profile = option.GetString();
                else if (key == Proc::ENCODE_OPTION_LIVE)
                    settings.live = option.GetBool();
                else if (option.IsValue())
                    settings.otherOptions.emplace_back(key, AsText(option));
            }
        }
    }
    catch (const Proc::CodecFactoryException&)
    {
        // Already carries its codec error, so it passes unchanged instead of being wrapped as a
        // bad description by the next handler.
        throw;
    }
    catch (const std::exception& error)
    {
        ThrowCodecUnavailable(settings.codecId, std::string("Bad video codec description: ") + error.what());
    }

    if (settings.width == 0 || settings.height == 0)
        ThrowCodecUnavailable(settings.codecId, "The video stream has no frame size");
    if (settings.frameRate.num <= 0 || settings.frameRate.den <= 0)
        ThrowCodecUnavailable(settings.codecId, "The video stream has no frame rate");
    return settings;
}

// Must run before the codec is opened, since it fills the context and dictionary used for opening.
void ConfigureVideoContext(AVCodecContext& context, const std::string& encoderName,
                           const VideoEncoderSettings& settings, Proc::SafeDictionary& options)
{
    context.width = static_cast<int>(settings.width);
    context.height = static_cast<int>(settings.height);
    context.sample_aspect_ratio = settings.sampleAspect;
    context.framerate = settings.frameRate;
    // One tick is one frame: 30000/1001 frames a second give a time base of 1001/30000, so
    // consecutive frames differ by 1.
    context.time_base = av_inv_q(settings.frameRate);
    // An absent value leaves the codec's default, while an explicit 0 is passed on; the same holds
    // for B-frames, where 0 turns them off.
    if (settings.keyFrameInterval)
        context.gop_size = static_cast<int>(*settings.keyFrameInterval);
    if (settings.maxBFrames)
        context.max_b_frames = static_cast<int>(*settings.maxBFrames);
    if (settings.globalHeader)
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    if (encoderName == "libx264")
        ConfigureX264(context, settings, options);
    else if (encoderName == "libvpx")
        ConfigureVpx(context, settings, options);
    else if (encoderName == "mjpeg")
        ConfigureMjpeg(context, settings);
    else if (!QualityMode(settings))
        context.bit_rate = ConstantBitrate(settings);

    // Comes after the encoder-specific part, so an entry here replaces what that part wrote: "crf"
    // with 18 overrides the default 23.
    for (const auto& [key, value] : settings.otherOptions)
    {
        // The resolution is a property of the picture: encoders whose files can carry it (tiff's
        // resolution tags) take it, the others leave it out.
        if (key == IFormatCodecVideo::TAG_DPI && !EncoderHasOption(encoderName, key))
            continue;
        SetOption(options, key, EncoderOptionValue(encoderName, key, value));
    }
}

namespace
{
// What one libx264 thread keeps up with, with room to spare, on the slow cores the program must
// also serve: one ultrafast thread encodes about 300 million pixels a second of screen content on
// a current desktop processor, but only about 100 million on a shared core of a virtual machine,
// where two threads encode 4K at 18 frames a second instead of 30.
constexpr double PIXELS_PER_SECOND_PER_THREAD = 75e6;
// The longest wait for the first packet that frame threads may add.
constexpr double MAX_FRAME_THREAD_DELAY_SECONDS = 0.1;
}

// 4K at 30 is 248.8 million pixels a second, 3.3 threads' worth, so 4; the three frames of delay
// just fit 0.1 s and frame threads are used. 8K at 30 needs 14, whose 13 frames do not fit, so
// slices. The type follows from the needed count, before the processor cap.
X264Threads ChooseX264Threads(const VideoEncoderSettings& settings, unsigned processors)
{
    // Settings that did not come from ReadVideoEncoderSettings may lack a rate; 30 is assumed
    // then.
    const double fps = Fps(settings) > 0 ? Fps(settings) : 30.0;
    const double pixelsPerSecond = static_cast<double>(settings.width) * settings.height * fps;
    // A processor count of 0, as an unknown count is reported by the standard library, is taken as
    // 1.
    const int available = static_cast<int>(std::max(1u, processors));
    const int needed = std::max(2, static_cast<int>(std::ceil(pixelsPerSecond / PIXELS_PER_SECOND_PER_THREAD)));
    X264Threads threads;
    threads.type = (needed - 1) <= MAX_FRAME_THREAD_DELAY_SECONDS * fps + 1e-9 ? FF_THREAD_FRAME : FF_THREAD_SLICE;
    threads.count = std::min(needed, available);
    return threads;
}

void ConfigureX264Threads(AVCodecContext& context, const VideoEncoderSettings& settings, unsigned processors,
                          Proc::SafeDictionary& options)
{
    const X264Threads threads = ChooseX264Threads(settings, processors);
    context.thread_type = threads.type;
    context.thread_count = threads.count;
    // No frame of delay beyond the threads': the lookahead runs inside the encoding call, and the
    // pictures are on the frame grid of the frame rate (constant-rate timing, as the time base says).
    const AVDictionaryEntry* params = av_dict_get(options.get(), "x264-params", nullptr, 0);
    // Settings the caller already gave are kept, and a default is added only if its name does not
    // occur in the string: "sync-lookahead=10" becomes "sync-lookahead=10:force-cfr=1".
    std::string merged = params ? std::string(params->value) : std::string();
    for (const char* setting : {"sync-lookahead=0", "force-cfr=1"})
    {
        const std::string name = std::string(setting).substr(0, std::string(setting).find('='));
        if (merged.find(name) == std::string::npos)
            merged += (merged.empty() ? "" : ":") + std::string(setting);
    }
    SetOption(options, "x264-params", merged);
}
}
