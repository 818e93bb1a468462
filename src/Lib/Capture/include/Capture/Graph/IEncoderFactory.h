#pragma once

#include "Korvel/Proc/IEncoder.h"
#include "Korvel/Proc/IStreamAudio.h"
#include "Korvel/Proc/IStreamVideo.h"
#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
// Turns the streams of a recording into encoders whose output is the encoded-packet stream.
class IEncoderFactory
{
public:
    virtual ~IEncoderFactory() = default;
    virtual boost::intrusive_ptr<Korvel::Proc::IEncoder> CreateAudioEncoder(
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) = 0;
    virtual boost::intrusive_ptr<Korvel::Proc::IEncoder> CreateVideoEncoder(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream, const VideoCodecSettings& settings) = 0;
};
}
