#pragma once

#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Conf/SampleFmtRecord.h>

#include <cstdint>

namespace Korvel::Conf
{
// Description of audio samples: rate, sample format and channel layout. Each field may be
// unset (rate -1, format SAMPLE_FMT_NONE, layout CH_LAYOUT_UNKNOWN), meaning "as the source".
struct SampleInfo
{
    // Merge strategies of MergeWith.
    static constexpr int MERGE_FILL_UNSET = 1; // fill every unset field from the other, keep set fields

    std::int32_t sampleRate = -1;
    SampleFmtRecord sampleFormat;
    LayoutRecord layout;

    // Builds a description; the all-unset value is Init(-1, -1, 0). Formats and layouts outside
    // their tables throw std::invalid_argument (see SampleFmtRecord::Find, LayoutRecord::Find).
    static SampleInfo Init(int format, int sampleRate, int layout);
    static SampleInfo Init(const SampleFmtRecord& format, int sampleRate, const LayoutRecord& layout);

    SampleFormats GetSampleFormat() const { return sampleFormat.value; }
    ChannelLayout GetChannelLayout() const { return layout.value; }
    std::int32_t GetSampleRate() const { return sampleRate; }
    int GetChannelsCount() const { return layout.channels; }
    int GetBytesPerSample() const { return sampleFormat.bytesPerSample; }
    bool IsPlanar() const { return sampleFormat.planar; }
    // All three fields set.
    bool IsComplete() const { return sampleRate > 0 && sampleFormat.IsSet() && layout.IsSet(); }
    // No field set.
    bool IsUnset() const { return sampleRate <= 0 && !sampleFormat.IsSet() && !layout.IsSet(); }
    // Bytes of one interleaved frame (all channels of one sample); 0 when format or layout is unset.
    int GetFrameBytes() const { return sampleFormat.bytesPerSample * layout.channels; }

    // Combines another description into this one. Strategy MERGE_FILL_UNSET (1) fills every unset
    // field of *this from `other`; other strategies throw std::invalid_argument.
    void MergeWith(const SampleInfo& other, int strategy);
};

inline bool operator==(const SampleInfo& a, const SampleInfo& b)
{
    return a.sampleRate == b.sampleRate && a.sampleFormat == b.sampleFormat && a.layout == b.layout;
}

inline bool operator!=(const SampleInfo& a, const SampleInfo& b)
{
    return !(a == b);
}
}
