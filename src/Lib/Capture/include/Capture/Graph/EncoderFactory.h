#pragma once

#include "Capture/Graph/IEncoderFactory.h"
#include "Korvel/Core/Property.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Rv
{
enum AudioCodecId : std::int32_t
{
    AudioCodecAAC = 0,
    AudioCodecPCMS16LE = 1,
    AudioCodecVorbis = 2,
};

// Video codecs tried when the chosen one cannot be used, and the audio codecs tried in order.
extern const std::vector<VideoCodecId> VIDEO_CODEC_LIST;
extern const std::vector<AudioCodecId> AUDIO_CODEC_LIST;

// The media framework's codec text of a codec id; empty for an unknown id.
std::string VideoCodecText(VideoCodecId id);
std::string AudioCodecText(AudioCodecId id);

// Picks codec and encoder options of a recording: video from its codec settings (falling back to
// H.264 when that codec has no enabled encoder), audio AAC at a constant 256000 bit/s. Stateless.
class EncoderFactory : public IEncoderFactory
{
public:
    boost::intrusive_ptr<Korvel::Proc::IEncoder> CreateAudioEncoder(
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) override;
    boost::intrusive_ptr<Korvel::Proc::IEncoder> CreateVideoEncoder(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream, const VideoCodecSettings& settings) override;

    // The codec description a video encoder of `candidate` is created with for a recording with
    // `settings` (its own values when it is that codec, else the candidate's defaults with the
    // recording's rate control) at `frameRate` pictures a second (0 when unknown). H.264 and VP8
    // get a key frame at least every 25 pictures and every 2 seconds, so that a trimmed export
    // encodes little again. std::logic_error "Bad codec id" for an unknown candidate.
    static Korvel::Core::Property CreateVideoCodecDescription(VideoCodecId candidate, const VideoCodecSettings& settings,
                                                              double frameRate = 0.0);
    // Pictures from one key frame to the next at `frameRate` (0 when unknown).
    static std::int64_t KeyFrameInterval(double frameRate);
};
}
