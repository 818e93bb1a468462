/*
 * Works out what a preset will make of a given source, and opens files for reading. The
 * CorrectFormatCodec overloads take the settings of the preset's first stream of their type,
 * combine them with the source through GetFrameInfo or GetSampleInfo, and fill a new description.
 * Constraint data then adjusts that description as the last step. A preset without a stream of the
 * wanted type is a normal case, reported by an empty or unset result or a null pointer.
 */
#include <UtilMM/MediaUtils.h>

#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/SettingsResizer.h>
#include <Korvel/Proc/StreamReader.h>

#include <vector>

namespace Korvel::Rv
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IPreset;

// Recognises the placeholder that GetStreamSettingsByType returns when the preset has no such
// stream: a node with neither a value nor children.
bool IsEmptySettings(const Core::Property& settings)
{
    return !settings.IsValue() && settings.Count() == 0;
}

// Lookup for optional settings, giving null where the node is absent. Mandatory ones are read with
// operator[] instead, which throws on a missing child. The pointer refers into the node, so the
// node must outlive it.
const Core::Property* FindChild(const Core::Property& node, const std::string& key)
{
    if (node.IsValue())
        return nullptr;
    const auto found = node.FindChild(key);
    return found == node.end() ? nullptr : &*found;
}

// A preset without a file format yields an empty container name.
std::string ContainerOf(const IPreset& preset)
{
    return preset.GetFormatFile() ? preset.GetFormatFile()->GetContainer() : std::string();
}

// The codec's and then the container's constraint data correct a copy of the description.
void Correct(Conf::IFormatCodec& description, const std::string& codecKind, const std::string& codecId,
             const std::string& container)
{
    // Both helpers work on the same copy, so the container's rules see values the codec's rules
    // have already changed and have the last word.
    Core::Property corrected = description.GetProperty();
    Conf::CreateDataHelper(codecKind, codecId)->Correct(corrected);
    Conf::CreateDataHelper(IPreset::KEY_FORMAT, container)->Correct(corrected);
    description.SetProperty(corrected);
}

// The audio codec of the container's default streams (the last one naming an audio codec wins).
std::string ContainerDefaultAudioCodec(const std::string& container, std::string codecId)
{
    // Held in a local because the defaults may refer to data inside the helper, which is needed
    // until the loop ends.
    const auto helper = Conf::CreateDataHelper(IPreset::KEY_FORMAT, container);
    const Core::Property& defaults = helper->GetProperty();
    const Core::Property* streams = FindChild(defaults, IPreset::KEY_STREAMS);
    // The caller's codec id comes back unchanged when the container has no default streams, or
    // none with an audio codec.
    if (!streams)
        return codecId;
    for (const Core::Property& stream : *streams)
    {
        if (const Core::Property* codec = FindChild(stream, IPreset::KEY_FILTER_AUDIO_CODEC))
            codecId = (*codec)[IFormatCodec::TAG_CODEC_ID].GetString();
    }
    return codecId;
}
}

boost::intrusive_ptr<Proc::IStreamReader> CreateStreamReader(const ioPath& path)
{
    // The parser is created first, the queue draws from it and the reader from the queue. A file
    // that does not exist ends in a ParserException here rather than a null reader.
    const auto parser = Core::CoreManager::Instance().GetParserFactory()->CreateParser(Core::DataInputFF::Create(path),
                                                                                      Proc::SettingsParser());
    return Proc::StreamReader::Create(Proc::DemuxerQueue::Create(parser));
}

Core::Property GetStreamSettingsByType(const std::string& type, const boost::intrusive_ptr<const Conf::IPreset>& preset)
{
    std::vector<std::uint32_t> indices;
    preset->GetStreamIndices(type, indices);
    if (indices.empty())
        return Core::Property(std::string());
    // Further streams of the same type are ignored.
    return preset->GetStreamSettings(indices.front());
}

// The frame size after the preset's resizer. A custom 1280x720 turns a 1920x1080 source into
// 1280x720, while the "original" mode keeps a 1366x768 source as it is. No video stream gives an
// empty FrameInfo, but a video stream without resizer settings throws.
Conf::FrameInfo GetFrameInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset,
                             const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec)
{
    const Core::Property stream = GetStreamSettingsByType(IPreset::STREAM_TYPE_VIDEO, preset);
    if (IsEmptySettings(stream))
        return Conf::FrameInfo();
    const Proc::SettingsResizer resizer = Proc::IFilterResize::Property2Settings(stream[Proc::IFilterResize::CLASS_ID]);
    return resizer.GetOutputFrameSize(codec->GetFrameInfo());
}

Conf::SampleInfo GetSampleInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset,
                               const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& codec)
{
    // Doubles as the "nothing known" result, which the audio CorrectFormatCodec compares against.
    // Keep the two in step.
    const Conf::SampleInfo unset = Conf::SampleInfo::Init(-1, -1, 0);
    const Core::Property stream = GetStreamSettingsByType(IPreset::STREAM_TYPE_AUDIO, preset);
    if (IsEmptySettings(stream))
        return unset;
    const Core::Property& resample = stream[Proc::IFilterResample::CLASS_ID][Proc::IResample::CLASS_ID];

    Conf::SampleInfo result = unset;
    // A layout of "unknown" and a rate of -1 count as unset here, so the merge below takes them
    // from the source.
    result.layout = Conf::LayoutRecord::Find(resample[IFormatCodecAudio::TAG_LAYOUT].GetString());
    result.sampleRate = static_cast<int>(resample[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64());
    // The source's format is the default, and the preset replaces it only when it names one.
    Conf::SampleFmtRecord format = Conf::SampleFmtRecord::Find(codec->GetSampleFormat());
    if (const Core::Property* named = FindChild(resample, IFormatCodecAudio::TAG_SAMPLE_FORMAT))
        format = Conf::SampleFmtRecord::Find(named->GetString());
    result.sampleFormat = format;

    // Carries the format chosen above, not necessarily the codec's own, so the merge cannot bring
    // the source's format back over the preset's.
    const Conf::SampleInfo fromCodec = Conf::SampleInfo::Init(format, codec->GetSampleRate(),
                                                              Conf::LayoutRecord::Find(codec->GetChannelLayout()));
    // Fills gaps only: a preset with 48000 Hz mono keeps both against a 44100 Hz stereo source.
    result.MergeWith(fromCodec, Conf::SampleInfo::MERGE_FILL_UNSET);
    return result;
}

boost::intrusive_ptr<Conf::IFormatCodecVideo> CorrectFormatCodec(
    const boost::intrusive_ptr<const Conf::IPreset>& preset, const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec)
{
    const Core::Property stream = GetStreamSettingsByType(IPreset::STREAM_TYPE_VIDEO, preset);
    if (IsEmptySettings(stream))
        return nullptr;
    const Core::Property& codecNode = stream[IPreset::KEY_FILTER_VIDEO_CODEC];
    const std::string codecId = codecNode[IFormatCodec::TAG_CODEC_ID].GetString();
    // The size and pixel aspect are the only things taken from the source; the rest comes from the
    // preset. Without a usable size there is nothing to describe.
    const Conf::FrameInfo info = GetFrameInfo(preset, codec);
    if (info.IsEmpty())
        return nullptr;

    auto description = IFormatCodecVideo::Create();
    description->InitByPixelAspect(info.width, info.height, info.aspectX, info.aspectY);
    description->SetCodecId(codecId);
    if (const Core::Property* bitrate = FindChild(codecNode, IFormatCodec::TAG_BITRATE))
        (*description)[IFormatCodec::TAG_BITRATE] = bitrate->GetInt64();
    if (const Core::Property* rateNode = FindChild(stream, Proc::IFilterFrameRate::CLASS_ID))
    {
        if (const Core::Property* fps = FindChild(*rateNode, IFormatCodecVideo::TAG_FPS))
        {
            const Core::Property::Rational rate = fps->GetRational();
            // A rate such as 0/1 means "as the source" and leaves the description's rate unset;
            // 30/1 is set as given.
            if (rate.numerator() > 0 && rate.denominator() > 0)
                description->SetFrameRate(rate.numerator(), rate.denominator());
        }
    }
    // Comes last, since the constraints can only adjust values that are already in the
    // description.
    Correct(*description, IPreset::KEY_FILTER_VIDEO_CODEC, codecId, ContainerOf(*preset));
    return description;
}

boost::intrusive_ptr<Conf::IFormatCodecAudio> CorrectFormatCodec(
    const boost::intrusive_ptr<const Conf::IPreset>& preset, const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& codec)
{
    const Core::Property stream = GetStreamSettingsByType(IPreset::STREAM_TYPE_AUDIO, preset);
    if (IsEmptySettings(stream))
        return nullptr;
    const Core::Property& codecNode = stream[IPreset::KEY_FILTER_AUDIO_CODEC];
    std::string codecId = codecNode[IFormatCodec::TAG_CODEC_ID].GetString();
    // "auto" is resolved in two steps: the input's codec if it has one, else the container's
    // default. If the container names none either, the id stays "auto".
    if (codecId == IFormatCodec::CODEC_ID_AUTO)
    {
        // A new description names CODEC_ID_NONE: that is no codec either.
        const std::string input = codec->HasTag(IFormatCodec::TAG_CODEC_ID)
                                      ? (*codec)[IFormatCodec::TAG_CODEC_ID].GetString()
                                      : std::string();
        if (!input.empty() && input != IFormatCodec::CODEC_ID_NONE)
            codecId = input;
        else
            codecId = ContainerDefaultAudioCodec(ContainerOf(*preset), codecId);
    }

    const Conf::SampleInfo info = GetSampleInfo(preset, codec);
    // Happens when the preset has no audio stream, or when it says "as the source" and the source
    // has no values to give.
    if (info == Conf::SampleInfo::Init(-1, -1, 0))
        return nullptr;

    auto description = IFormatCodecAudio::Create();
    description->SetChannelLayout(info.GetChannelLayout());
    (*description)[IFormatCodecAudio::TAG_SAMPLE_RATE] = static_cast<std::int64_t>(info.sampleRate);
    description->SetSampleFormat(info.GetSampleFormat());
    description->SetCodecId(codecId);
    // Uncompressed and lossless presets carry no bitrate.
    if (const Core::Property* bitrate = FindChild(codecNode, IFormatCodec::TAG_BITRATE))
        (*description)[IFormatCodec::TAG_BITRATE] = bitrate->GetInt64();
    Correct(*description, IPreset::KEY_FILTER_AUDIO_CODEC, codecId, ContainerOf(*preset));
    return description;
}
}
