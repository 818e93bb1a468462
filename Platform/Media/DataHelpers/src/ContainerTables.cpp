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
    std::vector<std::string> videoCodecs; // the first is the default
    std::vector<std::string> audioCodecs; // the first is the default
};

const std::vector<ContainerRow>& ContainerRows()
{
    static const std::vector<ContainerRow> rows{
        {IFormatFile::FORMAT_MATROSKA,
         {IFormatCodecVideo::CODEC_ID_H264, IFormatCodecVideo::CODEC_ID_MJPEG, IFormatCodecVideo::CODEC_ID_VP8},
         {IFormatCodecAudio::CODEC_ID_AAC, IFormatCodecAudio::CODEC_ID_PCM_S16LE, IFormatCodecAudio::CODEC_ID_VORBIS}},
        {IFormatFile::FORMAT_MP4, {IFormatCodecVideo::CODEC_ID_H264}, {IFormatCodecAudio::CODEC_ID_AAC}},
        {IFormatFile::FORMAT_WEBM, {IFormatCodecVideo::CODEC_ID_VP8}, {IFormatCodecAudio::CODEC_ID_VORBIS}},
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
// type. The media type comes from the codec tables, else from the description's own keys.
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
            *found = m_row.videoCodecs.front();
        else if (IsAudio(description, codecId))
            *found = m_row.audioCodecs.front();
    }

private:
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
        streams.Add(StreamEntry(IPreset::STREAM_TYPE_VIDEO, IPreset::KEY_FILTER_VIDEO_CODEC, row.videoCodecs.front()));
        streams.Add(StreamEntry(IPreset::STREAM_TYPE_AUDIO, IPreset::KEY_FILTER_AUDIO_CODEC, row.audioCodecs.front()));

        IDataHelper::Constraints constraints;
        constraints[CodecPath(IPreset::KEY_FILTER_VIDEO_CODEC)] = ValueListConstraint::FromTexts(row.videoCodecs);
        constraints[CodecPath(IPreset::KEY_FILTER_AUDIO_CODEC)] = ValueListConstraint::FromTexts(row.audioCodecs);
        return new ContainerDataHelper(row, std::move(settings), std::move(constraints));
    }
    return nullptr;
}
}
