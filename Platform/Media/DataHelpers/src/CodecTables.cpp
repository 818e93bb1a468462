// Default descriptions and allowed values of the codecs the recorder and the export presets use.

#include "DataHelper.h"
#include "Tables.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/PropertyConstraints.h>
#include <Korvel/Proc/IResample.h>

namespace Korvel::Conf::Details
{
namespace
{
// One row per codec, filled by position, so a new field must be added at the same place in every
// row. The id is a reference: the constant it names must outlive the table.
struct VideoCodecRow
{
    const std::string& codecId;
    std::int64_t minBitrate;
    std::int64_t maxBitrate;
    std::int64_t defaultBitrate;
    // When false, the default below stays out of the description, but the quality range is still
    // published as a constraint.
    bool hasQuality;          // the default description carries TAG_QUALITY
    std::int64_t quality;     // default quality, codec-native scale
    std::int64_t minQuality;
    std::int64_t maxQuality;
    const char* preset;       // encoder preset option, or null
};

// A codec with a bitrate needs a maximum above 0, since that is the field CreateAudioCodecHelper
// tests.
struct AudioCodecRow
{
    const std::string& codecId;
    std::int64_t minBitrate; // 0: the codec has no bitrate (PCM)
    std::int64_t maxBitrate;
    std::int64_t defaultBitrate;
};

// Function-local tables: the rows refer to constants of other libraries.
const std::vector<VideoCodecRow>& VideoRows()
{
    // Row order is also the order of the ids from GetVideoCodecIds. The H.264 row reads: bitrate
    // 100000 to 50000000 with default 8000000, quality 23 within 0 to 51, preset "veryfast".
    static const std::vector<VideoCodecRow> rows{
        {IFormatCodecVideo::CODEC_ID_H264, 100000, 50000000, 8000000, true, 23, 0, 51, "veryfast"},
        {IFormatCodecVideo::CODEC_ID_MJPEG, 1000000, 200000000, 40000000, false, 80, 1, 100, nullptr},
        {IFormatCodecVideo::CODEC_ID_VP8, 100000, 30000000, 8000000, true, 30, 4, 63, nullptr},
    };
    return rows;
}

const std::vector<AudioCodecRow>& AudioRows()
{
    static const std::vector<AudioCodecRow> rows{
        {IFormatCodecAudio::CODEC_ID_AAC, 32000, 320000, 192000},
        {IFormatCodecAudio::CODEC_ID_PCM_S16LE, 0, 0, 0},
        {IFormatCodecAudio::CODEC_ID_VORBIS, 45000, 500000, 192000},
    };
    return rows;
}

// Joins the resampler's class id and the tag with the property separator, giving the path form
// used as a constraint key.
std::string ResamplePath(const std::string& tag)
{
    return Proc::IResample::CLASS_ID + Core::Property::SEPARATOR + tag;
}
}

const std::vector<std::int64_t>& GetSampleRates()
{
    // The leading -1 stands for the source's own rate; being in the list, it counts as an allowed
    // value.
    static const std::vector<std::int64_t> rates{-1, 8000, 11025, 16000, 22050, 24000, 32000,
                                                 44100, 48000, 64000, 88200, 96000};
    return rates;
}

const std::vector<std::string>& GetChannelLayoutNames()
{
    // Order matters: a text missing from a list is replaced by its first entry, so an unsupported
    // layout falls back to "unknown", not to mono.
    static const std::vector<std::string> layouts{IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN,
                                                  IFormatCodecAudio::TAG_CH_LAYOUT_MONO,
                                                  IFormatCodecAudio::TAG_CH_LAYOUT_STEREO};
    return layouts;
}

const std::vector<std::string>& GetVideoCodecIds()
{
    // Collected once from the table and then reused, so a new row shows up here by itself.
    // ContainerDataHelper uses these ids to decide whether a codec is video or audio.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> result;
        for (const auto& row : VideoRows())
            result.push_back(row.codecId);
        return result;
    }();
    return ids;
}

const std::vector<std::string>& GetAudioCodecIds()
{
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> result;
        for (const auto& row : AudioRows())
            result.push_back(row.codecId);
        return result;
    }();
    return ids;
}

// Looks the id up by exact match and builds a new helper on each call. An id without a row gives
// null, not an exception, so the caller must check the result.
boost::intrusive_ptr<IDataHelper> CreateVideoCodecHelper(const std::string& codecId)
{
    for (const auto& row : VideoRows())
    {
        if (row.codecId != codecId)
            continue;
        Core::Property description;
        description.SetChildT(IFormatCodec::TAG_CODEC_ID, row.codecId);
        description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_VBR);
        // H.264 starts with quality 23 and VP8 with 30, while MJPEG gets no quality key at all,
        // which leaves the choice to its bitrate of 40000000.
        if (row.hasQuality)
            description.SetChildT(IFormatCodec::TAG_QUALITY, row.quality);
        description.SetChildT(IFormatCodec::TAG_BITRATE, row.defaultBitrate);
        // The options node is created even for a codec without a preset, so it exists but is
        // empty. The reference points into description, so the node has to be filled before
        // description is moved into the helper.
        Core::Property& options = description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
        if (row.preset)
            options.SetChildT(IFormatCodec::TAG_PRESET, std::string(row.preset));

        IDataHelper::Constraints constraints;
        constraints[IFormatCodec::TAG_BITRATE] = RangeConstraint::Integer(row.minBitrate, row.maxBitrate);
        constraints[IFormatCodec::TAG_QUALITY] = RangeConstraint::Integer(row.minQuality, row.maxQuality);
        return new DataHelper(std::move(description), std::move(constraints));
    }
    return nullptr;
}

// Works like the video version, with null for an unknown id, but the bitrate part is conditional.
boost::intrusive_ptr<IDataHelper> CreateAudioCodecHelper(const std::string& codecId)
{
    for (const auto& row : AudioRows())
    {
        if (row.codecId != codecId)
            continue;
        Core::Property description;
        description.SetChildT(IFormatCodec::TAG_CODEC_ID, row.codecId);
        IDataHelper::Constraints constraints;
        // PCM has 0 here and gets neither a bitrate key nor a bitrate constraint; without this
        // test it would be offered a meaningless range of 0 to 0. AAC gets 192000 within 32000 to
        // 320000.
        if (row.maxBitrate > 0)
        {
            description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
            description.SetChildT(IFormatCodec::TAG_BITRATE, row.defaultBitrate);
            constraints[IFormatCodec::TAG_BITRATE] = RangeConstraint::Integer(row.minBitrate, row.maxBitrate);
        }
        // Each list is built once and shared by two keys, the resampler path and the plain tag, so
        // both forms of a description are held to the same values.
        const auto rates = ValueListConstraint::FromIntegers(GetSampleRates());
        const auto layouts = ValueListConstraint::FromTexts(GetChannelLayoutNames());
        // Preset trees address the values below the resampler node; descriptions hold them directly.
        constraints[ResamplePath(IFormatCodecAudio::TAG_SAMPLE_RATE)] = rates;
        constraints[ResamplePath(IFormatCodecAudio::TAG_LAYOUT)] = layouts;
        constraints[IFormatCodecAudio::TAG_SAMPLE_RATE] = rates;
        constraints[IFormatCodecAudio::TAG_LAYOUT] = layouts;
        return new DataHelper(std::move(description), std::move(constraints));
    }
    return nullptr;
}
}
