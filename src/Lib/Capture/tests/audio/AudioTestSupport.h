#pragma once

// Fakes and fixtures of the audio chain's tests: a leaf that produces scripted packets, readers
// and a reader factory, and WAV files written at test time.

#include "Capture/CaptureSourceBase.h"

#include <Korvel/AudIO/AudioReader.h>
#include <Korvel/Rv/IAudioReaderFactory.h>

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Rv::Testing
{
// A leaf source that delivers `count` packets of `frames` frames each, one after another on the
// time line from `start`; the sample of channel c at frame n (counted from the first packet) is
// value(n, c). Then null.
class ScriptedAudioSource : public CaptureSourceBase<IAudioCaptureSource>
{
public:
    struct Options
    {
        Conf::SampleInfo info = Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_STEREO);
        std::uint32_t frames = 882;
        int count = 50;
        std::int64_t start = 0;
        std::function<std::int16_t(std::int64_t frame, int channel)> value = [](std::int64_t, int) { return 0; };
    };
    explicit ScriptedAudioSource(Options options);

    void StartCapture() override { m_capturing = true; }
    void StopCapture() override { m_capturing = false; }
    bool IsCapturing() const override { return m_capturing; }
    void SetSettings(const CaptureSettings&, const Provider& provider) override { m_provider = provider; }
    Provider GetProvider() const override { return m_provider; }
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    std::int64_t GetDuration() const override { return 0; }
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    void Terminate() override;
    bool IsTerminated() const override { return m_terminated; }
    void SetVolume(double) override {}
    double GetVolume() const override { return 0.0; }
    bool DoesVolumeControlAvailable() const override { return false; }

    // Order of Terminate calls over every scripted source of the process.
    static std::vector<std::string>& TerminationLog();
    std::string name;

private:
    Options m_options;
    int m_read = 0;
    std::atomic<bool> m_capturing{false};
    std::atomic<bool> m_terminated{false};
    Provider m_provider;
};

// A reader whose packets and failures a test scripts.
class ScriptedReader : public AudIO::AudioReader
{
public:
    explicit ScriptedReader(AudIO::AudioQuality quality = AudIO::AudioQuality44100Stereo)
        : m_metrics(quality)
    {
    }
    void Start() override { ++starts, running = true; }
    void Stop() override { ++stops, running = false; }
    bool IsRunning() const override { return running; }
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    std::int64_t GetDuration() const override { return 1234; }
    AudIO::AudioQuality GetAudioQuality() const override { return m_metrics.GetQuality(); }
    const AudIO::AudioMetrics& GetMetrics() const override { return m_metrics; }

    std::atomic<bool> running{false};
    int starts = 0;
    int stops = 0;
    // Thrown by the next Read when set.
    std::function<void()> failure;

private:
    AudIO::AudioMetrics m_metrics;
};

class ScriptedReaderFactory : public IAudioReaderFactory
{
public:
    std::shared_ptr<AudIO::IAudioReader> CreateSystemAudioReader(
        AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer) override;
    std::shared_ptr<AudIO::IAudioReader> CreateDeviceAudioReader(
        const std::string& uid, AudIO::AudioQuality quality,
        const std::shared_ptr<const Time::IChronometer>& chronometer) override;
    std::shared_ptr<AudIO::IAudioReader> CreateGrabberAudioReader(
        AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer) override;

    bool systemAvailable = true;
    std::vector<std::string> openableUids{"mic"};
    int systemReaders = 0;
    int deviceReaders = 0;
    std::vector<std::shared_ptr<ScriptedReader>> made;
};

// Writes a PCM WAV file: signed 16-bit, or 32-bit float when `floatSamples`.
void WriteWav(const QString& path, int rate, int channels, const std::vector<float>& interleaved, bool floatSamples = false);
// A temporary folder of the test run (under the test home).
QString TestFolder();
} // namespace Korvel::Rv::Testing
