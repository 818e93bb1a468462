#pragma once

#include <Korvel/AudIO/AudioQuality.h>
#include <Korvel/AudIO/IAudioReader.h>
#include <Korvel/Time/IChronometer.h>

#include <memory>
#include <string>

namespace Korvel::Rv
{
// Makes the readers of a recording's audio inputs. Every operation returns null when no reader
// can be made.
class IAudioReaderFactory
{
public:
    virtual ~IAudioReaderFactory() = default;

    // System sound through the system-audio provider; grabbing ends when the reader is released.
    virtual std::shared_ptr<AudIO::IAudioReader> CreateSystemAudioReader(
        AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer) = 0;
    // The input device with that uid.
    virtual std::shared_ptr<AudIO::IAudioReader> CreateDeviceAudioReader(
        const std::string& uid, AudIO::AudioQuality quality,
        const std::shared_ptr<const Time::IChronometer>& chronometer) = 0;
    // A new reader of the system-sound grabber device itself.
    virtual std::shared_ptr<AudIO::IAudioReader> CreateGrabberAudioReader(
        AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer) = 0;
};
} // namespace Korvel::Rv
