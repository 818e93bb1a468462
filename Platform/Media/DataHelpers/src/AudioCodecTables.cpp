// Default descriptions and allowed values of the audio codecs the recorder and the export presets
// use. The values follow what FFmpeg's encoders for them take (aac, pcm_s16le, libvorbis,
// libmp3lame, flac).

#include "DataHelper.h"
#include "Tables.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/PropertyConstraints.h>
#include <Korvel/Proc/IResample.h>

#include <optional>

namespace Korvel::Conf::Details
{
namespace
{
struct Bitrates
{
    std::int64_t minimum;
    std::int64_t maximum;
    std::int64_t preset; // of the default description
};

struct AudioCodecRow
{
    const std::string& codecId;
    std::optional<Bitrates> bitrate; // none: uncompressed or lossless, no bitrate to choose
    const std::vector<std::int64_t>& sampleRates;
    std::vector<std::string> sampleFormats; // the encoder's input formats, the one it encodes from first
};

// MPEG audio layer III knows the rates of MPEG-1, MPEG-2 and MPEG-2.5 only.
const std::vector<std::int64_t>& Mp3SampleRates()
{
    static const std::vector<std::int64_t> rates{-1, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    return rates;
}

// Function-local tables: the rows refer to constants of other libraries.
const std::vector<AudioCodecRow>& AudioRows()
{
    static const std::vector<AudioCodecRow> rows{
        {IFormatCodecAudio::CODEC_ID_AAC, Bitrates{32000, 320000, 192000}, GetSampleRates(), {"fltp"}},
        {IFormatCodecAudio::CODEC_ID_PCM_S16LE, std::nullopt, GetSampleRates(), {"s16"}},
        {IFormatCodecAudio::CODEC_ID_VORBIS, Bitrates{45000, 500000, 192000}, GetSampleRates(), {"fltp"}},
        {CODEC_ID_MP3, Bitrates{32000, 320000, 192000}, Mp3SampleRates(), {"s32p", "fltp", "s16p"}},
        {CODEC_ID_FLAC, std::nullopt, GetSampleRates(), {"s16", "s32"}},
    };
    return rows;
}

std::string ResamplePath(const std::string& tag)
{
    return JoinPath(Proc::IResample::CLASS_ID, tag);
}
}

const std::vector<std::int64_t>& GetSampleRates()
{
    static const std::vector<std::int64_t> rates{-1, 8000, 11025, 16000, 22050, 24000, 32000,
                                                 44100, 48000, 64000, 88200, 96000};
    return rates;
}

const std::vector<std::string>& GetChannelLayoutNames()
{
    static const std::vector<std::string> layouts{IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN,
                                                  IFormatCodecAudio::TAG_CH_LAYOUT_MONO,
                                                  IFormatCodecAudio::TAG_CH_LAYOUT_STEREO};
    return layouts;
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

boost::intrusive_ptr<IDataHelper> CreateAudioCodecHelper(const std::string& codecId)
{
    for (const auto& row : AudioRows())
    {
        if (row.codecId != codecId)
            continue;
        Core::Property description;
        description.SetChildT(IFormatCodec::TAG_CODEC_ID, row.codecId);
        IDataHelper::Constraints constraints;
        if (row.bitrate)
        {
            description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
            description.SetChildT(IFormatCodec::TAG_BITRATE, row.bitrate->preset);
            constraints[IFormatCodec::TAG_BITRATE] = RangeConstraint::Integer(row.bitrate->minimum, row.bitrate->maximum);
        }
        const auto rates = ValueListConstraint::FromIntegers(row.sampleRates);
        const auto layouts = ValueListConstraint::FromTexts(GetChannelLayoutNames());
        // Preset trees address the values below the resampler node; descriptions hold them directly.
        constraints[ResamplePath(IFormatCodecAudio::TAG_SAMPLE_RATE)] = rates;
        constraints[ResamplePath(IFormatCodecAudio::TAG_LAYOUT)] = layouts;
        constraints[IFormatCodecAudio::TAG_SAMPLE_RATE] = rates;
        constraints[IFormatCodecAudio::TAG_LAYOUT] = layouts;
        constraints[IFormatCodecAudio::TAG_SAMPLE_FORMAT] = ValueListConstraint::FromTexts(row.sampleFormats);
        return new DataHelper(std::move(description), std::move(constraints));
    }
    return nullptr;
}
}
