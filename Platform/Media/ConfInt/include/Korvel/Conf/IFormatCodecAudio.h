#pragma once

#include <Korvel/Conf/ChannelLayout.h>
#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/SampleFormats.h>
#include <Korvel/Conf/SampleInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Conf
{
// Description of an audio stream: sample rate, sample format, channel layout, codec settings.
// The layout and the sample format are stored as their record names (TAG_LAYOUT "stereo",
// TAG_SAMPLE_FORMAT "s16") so that presets stay readable.
class IFormatCodecAudio : public virtual IFormatCodec
{
public:
    // A new description: codec CODEC_ID_NONE and nothing else (rate, format, layout unset).
    static boost::intrusive_ptr<IFormatCodecAudio> Create();
    virtual boost::intrusive_ptr<IFormatCodecAudio> Clone() const = 0;

    // TAG_LAYOUT. Get: CH_LAYOUT_UNKNOWN when absent or TAG_CH_LAYOUT_UNKNOWN.
    virtual void SetChannelLayout(ChannelLayout layout) = 0;
    virtual ChannelLayout GetChannelLayout() const = 0;
    // TAG_SAMPLE_FORMAT. Get: SAMPLE_FMT_NONE when absent.
    virtual void SetSampleFormat(SampleFormats format) = 0;
    virtual SampleFormats GetSampleFormat() const = 0;
    // TAG_SAMPLE_RATE. Get: -1 when absent.
    virtual void SetSampleRate(int sampleRate) = 0;
    virtual int GetSampleRate() const = 0;
    // The three values as one description.
    virtual SampleInfo GetSampleInfo() const = 0;
    virtual void SetSampleInfo(const SampleInfo& info) = 0;

    // Keys.
    static const std::string TAG_SAMPLE_RATE;   // int64; -1 = as the source
    static const std::string TAG_LAYOUT;        // text, a LayoutRecord name
    static const std::string TAG_SAMPLE_FORMAT; // text, a SampleFmtRecord name
    static const std::string TAG_FRAME_SIZE;    // int64, samples per encoded frame

    // Layout texts.
    static const std::string TAG_CH_LAYOUT_UNKNOWN; // "unknown": as the source
    static const std::string TAG_CH_LAYOUT_MONO;    // "mono"
    static const std::string TAG_CH_LAYOUT_STEREO;  // "stereo"

    // Codec ids (FFmpeg codec names).
    static const std::string CODEC_ID_AAC;       // "aac"
    static const std::string CODEC_ID_PCM_S16LE; // "pcm_s16le"
    static const std::string CODEC_ID_VORBIS;    // "vorbis"
    static const std::string CODEC_ID_AC3;       // "ac3"
    static const std::string CODEC_ID_AMR_NB;    // "amr_nb"
};
}
