/*
 * Translates the recording's codec settings into the descriptions the codec factory expects, and
 * creates encoders from them. Both creation methods walk a list of candidate codecs: each is
 * checked for an available implementation, then described, then created, and the first that
 * doesn't throw is returned. A Korvel::Exception is logged and kept while the next candidate is
 * tried, and the last one kept is rethrown when the list is exhausted. For video the recording's
 * own codec goes first, and the fallback takes over its rate control.
 */
#include "Capture/Graph/EncoderFactory.h"

#include "Korvel/Conf/DataHelpers.h"
#include "Korvel/Conf/IFormatCodecAudio.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Conf/IPreset.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/LiveEncoding.h"
#include "Korvel/Exception.h"
#include "Korvel/Proc/CodecFactoryException.h"
#include "Korvel/Rv/ErrDescription.h"

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

namespace Korvel::Rv
{
using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecAudio;
using Korvel::Conf::IFormatCodecVideo;

// Fallbacks tried after the codec the recording asks for. CreateVideoEncoder puts that codec in
// front and skips it here.
const std::vector<VideoCodecId> VIDEO_CODEC_LIST = {VideoCodecH264};
// Needs at least one entry: CreateAudioEncoder has no other candidates, and with an empty list it
// would rethrow a null exception_ptr, which is undefined behaviour.
const std::vector<AudioCodecId> AUDIO_CODEC_LIST = {AudioCodecAAC};

std::string VideoCodecText(VideoCodecId id)
{
    switch (id)
    {
    case VideoCodecH264: return IFormatCodecVideo::CODEC_ID_H264;
    case VideoCodecMJpeg: return IFormatCodecVideo::CODEC_ID_MJPEG;
    case VideoCodecVP8: return IFormatCodecVideo::CODEC_ID_VP8;
    }
    return {};
}

std::string AudioCodecText(AudioCodecId id)
{
    switch (id)
    {
    case AudioCodecAAC: return IFormatCodecAudio::CODEC_ID_AAC;
    case AudioCodecPCMS16LE: return IFormatCodecAudio::CODEC_ID_PCM_S16LE;
    case AudioCodecVorbis: return IFormatCodecAudio::CODEC_ID_VORBIS;
    }
    return {};
}

namespace
{
constexpr std::int64_t AUDIO_BITRATE = 256000;
// Serves both as the interval for streams of unknown frame rate and as the upper limit for all
// others.
constexpr std::int64_t KEY_FRAME_INTERVAL = 25;
constexpr double MAX_KEY_FRAME_SECONDS = 2.0;

// Returns quietly if the codec has at least one implementation, otherwise throws with the codec id
// and an error code attached. Called before the encoder is described, so an unavailable codec
// costs no further work.
void CheckAvailableCodecId(const std::string& codecText)
{
    const auto implementations =
        Korvel::Core::CoreManager::Instance().GetCodecFactory()->GetEncoderImpls(codecText, false, true);
    if (!implementations.empty())
        return;
    LOG(ERROR) << "Not find available codec implementation";
    boost::throw_exception(Korvel::AddStack(Korvel::Proc::CodecFactoryException()
                                            << ErrDescription("Can't create encoder. All implementations disabled.")
                                            << Korvel::Proc::TagTranscodingErrorCode(Korvel::Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE)
                                            << Korvel::Proc::TagCodecID(codecText)),
                           BOOST_CURRENT_LOCATION);
}

// Indexes 1 to 5 run from superfast to medium. Everything else, including 0, negative values and 6
// or more, ends up as ultrafast.
std::string SpeedPresetText(std::int32_t index)
{
    switch (index)
    {
    case 1: return IFormatCodecVideo::TAG_X264_PRESET_SUPERFAST;
    case 2: return IFormatCodecVideo::TAG_X264_PRESET_VERYFAST;
    case 3: return IFormatCodecVideo::TAG_X264_PRESET_FASTER;
    case 4: return IFormatCodecVideo::TAG_X264_PRESET_FAST;
    case 5: return IFormatCodecVideo::TAG_X264_PRESET_MEDIUM;
    default: return IFormatCodecVideo::TAG_X264_PRESET_ULTRAFAST;
    }
}

// The settings a candidate codec is encoded with: the recording's own when it is that codec,
// otherwise the candidate's defaults with the recording's rate control.
std::unique_ptr<VideoCodecSettings> SettingsForCandidate(VideoCodecId candidate, const VideoCodecSettings& settings)
{
    // MJPEG is never cloned, even when it is the recording's own codec: it takes the defaults plus
    // the rate control below. The unique_ptr takes ownership of the raw pointer from Clone.
    if (candidate != VideoCodecMJpeg && candidate == settings.GetCodecId())
        return std::unique_ptr<VideoCodecSettings>(settings.Clone());
    std::unique_ptr<VideoCodecSettings> result = CreateDefaultVideoCodecSettings(candidate);
    // Quality and bitrate are both copied whatever the mode is, and the description later uses the
    // one that fits. A VP8 recording falling back to H264 thus keeps its bitrate but gets the
    // default H264 speed preset.
    result->SetBitrateMode(settings.GetBitrateMode());
    result->SetQuality(settings.GetQuality());
    result->SetBitrate(settings.GetBitrate());
    return result;
}

boost::intrusive_ptr<Korvel::Proc::IEncoder> ImplCreateVideoEncoder(
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream, VideoCodecId candidate,
    const VideoCodecSettings& recordingSettings)
{
    const auto format = stream->GetFormatCodec();
    // A stream without a format counts as rate 0.0, which KeyFrameInterval turns into its fixed
    // fallback.
    const double frameRate = format ? boost::rational_cast<double>(format->GetFrameRate()) : 0.0;
    const Korvel::Core::Property desc = EncoderFactory::CreateVideoCodecDescription(candidate, recordingSettings, frameRate);
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(stream, desc);
}

// Supplies the size for the failure log. A missing format yields a default FrameInfo, so the
// logging inside the catch block doesn't dereference null and replace the real error.
Korvel::Conf::FrameInfo FrameSizeOf(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream)
{
    const auto format = stream->GetFormatCodec();
    return format ? format->GetFrameInfo() : Korvel::Conf::FrameInfo{};
}
}

std::int64_t EncoderFactory::KeyFrameInterval(double frameRate)
{
    // Written as a negated comparison so that NaN is caught together with zero and negative rates.
    if (!(frameRate > 0.0))
        return KEY_FRAME_INTERVAL;
    // The small addend makes up for rounding in the rate: 12.4999999999 doubled is just under 25
    // and would otherwise be floored to 24.
    const auto inTwoSeconds = static_cast<std::int64_t>(std::floor(frameRate * MAX_KEY_FRAME_SECONDS + 1e-9));
    // A rate of 30 gives 60 and is cut to 25, 10 gives 20, and 0.3 gives 0 and is raised to 1.
    return std::clamp<std::int64_t>(inTwoSeconds, 1, KEY_FRAME_INTERVAL);
}

Korvel::Core::Property EncoderFactory::CreateVideoCodecDescription(VideoCodecId candidate,
                                                                   const VideoCodecSettings& recordingSettings,
                                                                   double frameRate)
{
    if (candidate != VideoCodecH264 && candidate != VideoCodecMJpeg && candidate != VideoCodecVP8)
        boost::throw_exception(Korvel::AddStack(std::logic_error("Bad codec id")), BOOST_CURRENT_LOCATION);

    // Everything from here on must read these settings and not recordingSettings, whose type and
    // codec may differ from the candidate's.
    const std::unique_ptr<VideoCodecSettings> settings = SettingsForCandidate(candidate, recordingSettings);
    const std::string codecText = VideoCodecText(candidate);

    Korvel::Core::Property desc =
        Korvel::Conf::CreateDataHelper(Korvel::Conf::IPreset::KEY_FILTER_VIDEO_CODEC, codecText)->GetProperty();
    desc.SetChildT(IFormatCodec::TAG_GLOBAL_HEADER, true);
    // A reference to a node inside desc, so the options set through it are part of the returned
    // description.
    Korvel::Core::Property& options = desc.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
    // Screen and camera frames are encoded as they come.
    options.SetChildT(Korvel::Proc::ENCODE_OPTION_LIVE, true);

    if (settings->GetBitrateMode() == VideoCodecSettings::BITRATE_MODE_QUALITY)
    {
        // In quality mode the value goes into the encode options, and onto the description itself
        // only if the codec's description already has that entry. Bitrate mode writes only to the
        // description.
        desc.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_VBR);
        options.SetChildT(IFormatCodec::TAG_QUALITY, static_cast<std::int64_t>(settings->GetQuality()));
        if (desc.ChildExists(IFormatCodec::TAG_QUALITY))
            desc.SetChildT(IFormatCodec::TAG_QUALITY, static_cast<std::int64_t>(settings->GetQuality()));
    }
    else
    {
        desc.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
        desc.SetChildT(IFormatCodec::TAG_BITRATE, static_cast<std::int64_t>(settings->GetBitrate()));
    }

    if (codecText == IFormatCodecVideo::CODEC_ID_H264)
    {
        // A cast to a reference throws std::bad_cast on a mismatch, so both the cloned and the
        // default settings for H264 have to be CodecSettingsH264.
        const auto& h264 = dynamic_cast<const CodecSettingsH264&>(*settings);
        options.SetChildT(IFormatCodec::TAG_PRESET, SpeedPresetText(h264.GetSpeedPreset()));
        options.SetChildT(IFormatCodec::TAG_PROFILE, IFormatCodecVideo::TAG_X264_PROFILE_BASELINE);
        desc.SetChildT(IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL, KeyFrameInterval(frameRate));
        // Agrees with the baseline profile chosen above, which has no B-frames. The value is
        // spelled as std::int64_t to have the same type as the other integers stored here.
        desc.SetChildT(IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE, std::int64_t{0});
    }
    else if (codecText == IFormatCodecVideo::CODEC_ID_VP8)
    {
        desc.SetChildT(IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL, KeyFrameInterval(frameRate));
        // Unlike the general step above, this creates the quality entry on the VP8 description
        // even if it wasn't there before.
        if (settings->GetBitrateMode() == VideoCodecSettings::BITRATE_MODE_QUALITY)
            desc.SetChildT(IFormatCodec::TAG_QUALITY, static_cast<std::int64_t>(settings->GetQuality()));
    }
    return desc;
}

boost::intrusive_ptr<Korvel::Proc::IEncoder> EncoderFactory::CreateVideoEncoder(
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream, const VideoCodecSettings& settings)
{
    // A VP8 recording gives VP8 then H264, an H264 recording gives H264 alone. The list is never
    // empty, so lastFailure is set whenever the loop runs to its end.
    std::vector<VideoCodecId> candidates{settings.GetCodecId()};
    for (VideoCodecId id : VIDEO_CODEC_LIST)
        if (id != settings.GetCodecId())
            candidates.push_back(id);

    std::exception_ptr lastFailure;
    for (VideoCodecId candidate : candidates)
    {
        const std::string codecText = VideoCodecText(candidate);
        try
        {
            CheckAvailableCodecId(codecText);
            // Only an exception leads to the next candidate. A null encoder would be returned as
            // it is, and MediaCreator tests for that.
            return ImplCreateVideoEncoder(stream, candidate, settings);
        }
        catch (const Korvel::Exception&)
        {
            const Korvel::Conf::FrameInfo size = FrameSizeOf(stream);
            LOG(ERROR) << "Error create all available video encoder's for codec (" << codecText
                       << ") with main frame size (width, height) (" << size.width << ", " << size.height << ")";
            // Keeps the exception alive past the catch block. Each failure replaces the one
            // before, so if VP8 and then H264 fail, the caller gets the H264 error.
            lastFailure = std::current_exception();
        }
    }
    std::rethrow_exception(lastFailure);
}

boost::intrusive_ptr<Korvel::Proc::IEncoder> EncoderFactory::CreateAudioEncoder(
    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream)
{
    std::exception_ptr lastFailure;
    for (AudioCodecId id : AUDIO_CODEC_LIST)
    {
        const std::string codecText = AudioCodecText(id);
        try
        {
            CheckAvailableCodecId(codecText);
            // Built anew for each candidate, with a constant bitrate that doesn't depend on the
            // recording's settings.
            boost::intrusive_ptr<IFormatCodecAudio> desc = IFormatCodecAudio::Create();
            (*desc)[IFormatCodec::TAG_CODEC_ID] = codecText;
            (*desc)[IFormatCodec::TAG_BITRATE_MODE] = IFormatCodec::TAG_BITRATE_MODE_CBR;
            (*desc)[IFormatCodec::TAG_BITRATE] = AUDIO_BITRATE;
            (*desc)[IFormatCodec::TAG_LOSSLESS] = false;
            (*desc)[IFormatCodec::TAG_GLOBAL_HEADER] = true;
            return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioEncoder(stream, desc);
        }
        catch (const Korvel::Exception&)
        {
            LOG(ERROR) << "Error create all available audio encoder's for codec (" << codecText << ")";
            lastFailure = std::current_exception();
        }
    }
    std::rethrow_exception(lastFailure);
}
}
