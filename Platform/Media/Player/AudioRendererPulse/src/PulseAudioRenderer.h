#pragma once

#include <Korvel/Player/IAudioOutputDevice.h>

#include <chrono>
#include <memory>

namespace Korvel::Player::Details
{
// A playback stream on the default sink, made anew for every run (every Open). Its clock is the
// time of the last queued sample minus the server's latency. The volume is that of the stream's
// sink input. An open waits `connectWait` for the server to answer before it gives up.
class PulseAudioRenderer final : public RefCounted<IAudioRenderer>, public IVolumeControl
{
public:
    explicit PulseAudioRenderer(std::chrono::milliseconds connectWait);
    ~PulseAudioRenderer() override;

    bool Open(const Conf::SampleInfo& format, std::int64_t start) override;
    bool Write(const Proc::IDataAudio& packet) override;
    void SetPaused(bool paused) override;
    std::optional<std::int64_t> GetPlayedTime() override;
    std::int64_t GetQueuedEnd() const override;
    void Close() override;

    void SetVolume(int volume) override;
    int GetVolume() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
