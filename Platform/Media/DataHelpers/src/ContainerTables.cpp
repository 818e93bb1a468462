// Containers and the codecs they can hold.

#include "DataHelper.h"
#include "Tables.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Conf/PropertyConstraints.h>

#include <algorithm>

namespace Korvel::Conf::Details
{
namespace
{
struct ContainerRow
{
    const std::string& container;
    std::vector<std::string> videoCodecs; // the first is the default; empty: no video streams
    std::vector<std::string> audioCodecs; // the first is the default; empty: no audio streams
};

// The codecs each container holds: a choice among the codecs FFmpeg's muxer accepts, limited to
// the pairs players read.
const std::vector<ContainerRow>& ContainerRows()
{
    using V = IFormatCodecVideo;
    using A = IFormatCodecAudio;
    static const std::vector<ContainerRow> rows{
        {IFormatFile::FORMAT_MATROSKA,
         {V::CODEC_ID_H264, V::CODEC_ID_MJPEG, V::CODEC_ID_VP8},
         {A::CODEC_ID_AAC, A::CODEC_ID_PCM_S16LE, A::CODEC_ID_VORBIS, CODEC_ID_MP3, CODEC_ID_FLAC}},
        {IFormatFile::FORMAT_MP4, {V::CODEC_ID_H264}, {A::CODEC_ID_AAC}},
        {IFormatFile::FORMAT_WEBM, {V::CODEC_ID_VP8}, {A::CODEC_ID_VORBIS}},
        {IFormatFile::FORMAT_MOV,
         {V::CODEC_ID_H264, V::CODEC_ID_MJPEG},
         {A::CODEC_ID_AAC, A::CODEC_ID_PCM_S16LE, CODEC_ID_MP3}},
        {IFormatFile::FORMAT_AVI, {V::CODEC_ID_MJPEG, V::CODEC_ID_H264}, {A::CODEC_ID_PCM_S16LE, CODEC_ID_MP3}},
        {IFormatFile::FORMAT_GIF, {V::CODEC_ID_GIF}, {}},
        // Audio containers. "m4a" is written by FFmpeg's ipod muxer.
        {IFormatFile::FORMAT_OGG, {}, {A::CODEC_ID_VORBIS, CODEC_ID_FLAC}},
        {IFormatFile::FORMAT_WAV, {}, {A::CODEC_ID_PCM_S16LE}},
        {IFormatFile::FORMAT_MP3, {}, {CODEC_ID_MP3}},
        {IFormatFile::FORMAT_M4A, {}, {A::CODEC_ID_AAC}},
        {IFormatFile::FORMAT_FLAC, {}, {CODEC_ID_FLAC}},
    };
    return rows;
}

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string CodecPath(const std::string& streamKey)
{
    return streamKey + Core::Property::SEPARATOR + IFormatCodec::TAG_CODEC_ID;
}

Core::Property StreamEntry(const std::string& type, const std::string& codecKey, const std::string& codecId)
{
    Core::Property entry;
    entry.SetChildT(IPreset::KEY_TYPE_ID, type);
    entry.SetChild(codecKey).SetChildT(IFormatCodec::TAG_CODEC_ID, codecId);
    return entry;
}

// Replaces a codec id the container cannot hold by the container's default codec of that media
// type, or by CODEC_ID_NONE when the container holds no stream of that type. The media type comes
// from the codec tables, else from the description's own keys.
class ContainerDataHelper final : public DataHelper
{
public:
    ContainerDataHelper(const ContainerRow& row, Core::Property property, Constraints constraints)
        : DataHelper(std::move(property), std::move(constraints)), m_row(row)
    {
    }

    void Correct(Core::Property& description) const override
    {
        const auto found = description.FindChild(IFormatCodec::TAG_CODEC_ID);
        if (found == description.end() || found->GetType() != Core::Property::Type::String)
            return;
        const std::string codecId = found->GetString();
        if (Contains(m_row.videoCodecs, codecId) || Contains(m_row.audioCodecs, codecId))
            return;
        if (IsVideo(description, codecId))
            *found = DefaultOf(m_row.videoCodecs);
        else if (IsAudio(description, codecId))
            *found = DefaultOf(m_row.audioCodecs);
    }

private:
    static std::string DefaultOf(const std::vector<std::string>& codecs)
    {
        return codecs.empty() ? IFormatCodec::CODEC_ID_NONE : codecs.front();
    }

    static bool IsVideo(const Core::Property& description, const std::string& codecId)
    {
        return Contains(GetVideoCodecIds(), codecId)
               || (!Contains(GetAudioCodecIds(), codecId)
                   && (description.ChildExists(IFormatCodecVideo::TAG_WIDTH)
                       || description.ChildExists(IFormatCodecVideo::TAG_FPS)));
    }

    static bool IsAudio(const Core::Property& description, const std::string& codecId)
    {
        return Contains(GetAudioCodecIds(), codecId)
               || (!Contains(GetVideoCodecIds(), codecId)
                   && (description.ChildExists(IFormatCodecAudio::TAG_SAMPLE_RATE)
                       || description.ChildExists(IFormatCodecAudio::TAG_LAYOUT)));
    }

    const ContainerRow& m_row;
};
}

boost::intrusive_ptr<IDataHelper> CreateContainerHelper(const std::string& container)
{
    for (const auto& row : ContainerRows())
    {
        if (row.container != container)
            continue;
        Core::Property settings;
        settings.SetChildT(IFormatFile::TAG_CONTAINER, row.container);
        Core::Property& streams = settings.SetChild(IPreset::KEY_STREAMS);
        if (!row.videoCodecs.empty())
            streams.Add(StreamEntry(IPreset::STREAM_TYPE_VIDEO, IPreset::KEY_FILTER_VIDEO_CODEC, row.videoCodecs.front()));
        if (!row.audioCodecs.empty())
            streams.Add(StreamEntry(IPreset::STREAM_TYPE_AUDIO, IPreset::KEY_FILTER_AUDIO_CODEC, row.audioCodecs.front()));

        // An empty list: the container holds no stream of that media type.
        IDataHelper::Constraints constraints;
        constraints[CodecPath(IPreset::KEY_FILTER_VIDEO_CODEC)] = ValueListConstraint::FromTexts(row.videoCodecs);
        constraints[CodecPath(IPreset::KEY_FILTER_AUDIO_CODEC)] = ValueListConstraint::FromTexts(row.audioCodecs);
        return new ContainerDataHelper(row, std::move(settings), std::move(constraints));
    }
    return nullptr;
}
}
