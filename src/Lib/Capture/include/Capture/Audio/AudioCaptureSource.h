#pragma once

#include "Capture/CaptureSourceBase.h"

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/IAudioReaderFactory.h>
#include <Korvel/Time/IChronometer.h>

#include <memory>

namespace Korvel::Rv
{
// The leaf of every audio chain: an audio reader of a microphone or of the system sound,
// whose packets pass on unchanged. Resampling, volume, click sounds and pause cutting belong
// to the links around it.
class AudioCaptureSource : public CaptureSourceBase<IAudioCaptureSource>
{
public:
    // Both must be non-null (std::logic_error otherwise).
    AudioCaptureSource(std::shared_ptr<Time::IChronometer> chronometer, std::shared_ptr<IAudioReaderFactory> readerFactory);
    ~AudioCaptureSource() override;

    // Opens the reader: system sound through the factory's system reader, falling back to the
    // device with the input's uid; throws InitializationException "Can't create reader" when
    // neither can be made. A microphone source keeps its first reader.
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    Provider GetProvider() const override;
    void StartCapture() override;
    void StopCapture() override;
    bool IsCapturing() const override;

    // The reader's next packet; a failed reader throws ReadException "Can't read audio data".
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    // 0 while not capturing.
    std::int64_t GetDuration() const override;
    // The reader's format; null without a reader.
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override;

    // Volume belongs to the volume link.
    void SetVolume(double volume) override;
    double GetVolume() const override;
    bool DoesVolumeControlAvailable() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv
