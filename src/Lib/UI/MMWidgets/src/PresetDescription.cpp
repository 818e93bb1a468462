/*
 * Turns the stream settings of a preset into short, translated text for display.
 * GetPresetDescription picks one video and one audio stream, has each turned into a list of
 * strings by the matching stream function, and joins a selection of those strings with commas. The
 * order inside the lists is a contract: codec first, then frame size for video, or sample rate and
 * channels for audio. Property errors are logged and replaced by a fallback text.
 */
#include <MMWidgets/PresetDescription.h>

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/LocalizationManager.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>

#include <QCoreApplication>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

namespace Korvel::Rv::UI
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IPreset;
using Core::Property;

QString Translate(const char* text)
{
    return QCoreApplication::translate("PresetDescription", text);
}

// The display text of a media key (codec id, frame-size mode, channel layout).
QString CoreText(const std::string& key)
{
    // Fetched on the first call and kept for the rest of the process.
    static const auto localization = Core::GetLocalizationManagerForDomain("core");
    return QString::fromStdString(localization->Lookup(key, std::string()));
}

const Property& Resampler(const Property& stream)
{
    return stream[Proc::IFilterResample::CLASS_ID][Proc::IResample::CLASS_ID];
}

const Property& Resizer(const Property& stream)
{
    return stream[Proc::IFilterResize::CLASS_ID][Proc::IResize::CLASS_ID];
}

// Formats a custom size with a prefix that depends on the resize mode: 1920 and 1080 give "up to
// 1920x1080" for MODE_UP_TO, and plain "1920x1080" for a mode without a prefix. A
// PropertyException from the reads is left to the caller.
QString CustomFrameSize(const Property& resizer)
{
    const std::int64_t width = resizer[IFormatCodecVideo::TAG_WIDTH].GetInt64();
    const std::int64_t height = resizer[IFormatCodecVideo::TAG_HEIGHT].GetInt64();
    const std::string& mode = resizer[Proc::IResize::MODE].GetString();
    QString prefix;
    if (mode == Proc::IResize::MODE_SMART_FIT)
        prefix = Translate("fit to");
    else if (mode == Proc::IResize::MODE_UP_TO)
        prefix = Translate("up to");
    if (prefix.isEmpty())
        return QString("%1x%2").arg(width).arg(height);
    return QString("%1 %2x%3").arg(prefix).arg(width).arg(height);
}
}

QStringList GetAudioStreamDescription(const Property& stream)
{
    const QString codec = CoreText(stream[IPreset::KEY_FILTER_AUDIO_CODEC][IFormatCodec::TAG_CODEC_ID].GetString());
    const Property& resampler = Resampler(stream);
    const std::int64_t rate = resampler[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64();
    // A stored rate of -1 means that the input's rate is kept; any other number is printed as it
    // is, such as "48000".
    const QString sampleRate = rate == -1 ? Translate("Same as input") : QString("%1").arg(rate);
    const std::string& layout = resampler[IFormatCodecAudio::TAG_LAYOUT].GetString();
    const QString channels =
        layout == IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN ? Translate("Same as input") : CoreText(layout);
    return {codec, sampleRate, channels};
}

QStringList GetVideoStreamDescription(const Property& stream)
{
    const QString codec = CoreText(stream[IPreset::KEY_FILTER_VIDEO_CODEC][IFormatCodec::TAG_CODEC_ID].GetString());
    const Property& resizer = Resizer(stream);
    const std::string& mode = resizer[Proc::IResize::FRAME_SIZE_MODE].GetString();
    // Only the custom mode needs the stored width and height. The other modes are named by their
    // own key.
    if (mode != Proc::IResize::FRAME_SIZE_CUSTOM)
        return {codec, CoreText(mode)};
    QString frameSize;
    // Handled here so that an unreadable custom size costs only the size text. If it reached
    // GetPresetDescription, the codec name would be dropped as well.
    try
    {
        frameSize = CustomFrameSize(resizer);
    }
    catch (const Core::PropertyException& error)
    {
        LOG(ERROR) << "Exception has been caught while getting frame sizes with custom resolution. Details: "
                   << boost::diagnostic_information(error);
        frameSize = CoreText(Proc::IResize::FRAME_SIZE_CUSTOM);
    }
    return {codec, frameSize};
}

QString GetPresetDescription(const boost::intrusive_ptr<const IPreset>& preset)
{
    QStringList audio;
    QStringList video;
    bool hasVideo = false;
    try
    {
        const Property* videoEntry = nullptr;
        const Property* audioEntry = nullptr;
        // A null preset skips the loop and ends up as "Original codec". With several streams of
        // one type, the last one is described.
        for (std::uint32_t i = 0; preset && i < preset->GetStreamCount(); ++i)
        {
            const Property& stream = preset->GetStreamSettings(i);
            const std::string& type = stream[IPreset::KEY_TYPE_ID].GetString();
            if (type == IPreset::STREAM_TYPE_VIDEO)
            {
                videoEntry = &stream;
                hasVideo = true;
            }
            else if (type == IPreset::STREAM_TYPE_AUDIO)
                audioEntry = &stream;
        }
        if (audioEntry)
            audio = GetAudioStreamDescription(*audioEntry);
        if (videoEntry)
            video = GetVideoStreamDescription(*videoEntry);
    }
    catch (const Core::PropertyException& error)
    {
        LOG(ERROR) << "Exception has been caught while processing preset with name " << preset->GetName()
                   << ". Details: " << boost::diagnostic_information(error);
        // Discards a half-finished result, such as audio text read before the video failed. The
        // empty lists then lead to the "Original codec" branch below.
        audio.clear();
        video.clear();
    }

    // QStringList::value returns an empty string for an index out of range, so the tests below
    // also work on empty or short lists.
    const auto part = [](const QStringList& parts, int index) { return parts.value(index); };
    QStringList parts;
    if (hasVideo && !video.isEmpty())
    {
        // With video the order is video codec, audio codec, frame size; sample rate and channels
        // are left out.
        parts << (part(video, 0).isEmpty() ? Translate("Original codec") : part(video, 0));
        if (!part(audio, 0).isEmpty())
            parts << part(audio, 0);
        if (!part(video, 1).isEmpty())
            parts << part(video, 1);
    }
    else
    {
        parts << (part(audio, 0).isEmpty() ? Translate("Original codec") : part(audio, 0));
        if (!part(audio, 1).isEmpty())
            parts << part(audio, 1);
        // When rate and channels both read "Same as input", the phrase appears once.
        if (!part(audio, 2).isEmpty() && part(audio, 2) != part(audio, 1))
            parts << part(audio, 2);
    }
    return parts.join(", ");
}
}
