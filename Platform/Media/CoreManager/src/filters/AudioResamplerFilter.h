#pragma once

#include "audio/SampleConverter.h"
#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IFilterAudio.h>
#include <Korvel/Proc/SettingsFilterResample.h>

#include <memory>
#include <mutex>

namespace Korvel::Core::Details
{
// Converts audio packets to an output sample description; unset fields of the output mean "as
// the packet". Packets already in the output description pass unchanged. Output time stamps are
// the input's minus what the resampler holds back. The audio format converter is the same filter.
class AudioResamplerFilter final : public ForwardingStream<Proc::IFilterAudio>
{
public:
    AudioResamplerFilter(boost::intrusive_ptr<Proc::IStreamAudio> input, const Conf::SampleInfo& output);

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    boost::intrusive_ptr<Proc::IStreamAudio> GetAudioStream() override { return this; }

    void SetOutputSampleInfo(const Conf::SampleInfo& info) override;
    Conf::SampleInfo GetOutputSampleInfo() const override;
    // SettingsFilterResample: its output description.
    void SetSettings(const Proc::Settings& settings) override;
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }

private:
    void OnSeek() override;
    // A packet of the samples the converter still holds, or null.
    boost::intrusive_ptr<Proc::IDataAudio> Drain();
    boost::intrusive_ptr<Proc::IDataAudio> Wrap(const AVFrame& samples, std::int64_t timeStamp);

    boost::intrusive_ptr<Proc::IStreamAudio> m_audio;
    mutable std::mutex m_mutex; // guards m_settings; the rest belongs to the reading thread
    Proc::SettingsFilterResample m_settings;
    std::unique_ptr<SampleConverter> m_converter;
    boost::intrusive_ptr<Proc::IDataAudio> m_pending;
    std::int64_t m_nextTimeStamp = Proc::NO_TIME_STAMP;
    bool m_ended = false;
};
}
