#pragma once

#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IFilterAudio.h>
#include <Korvel/Proc/SettingsFilterAudioVolume.h>

#include <mutex>

namespace Korvel::Core::Details
{
// Multiplies every sample by the volume factor, clipping to the sample format's range. Factor 1.0
// passes packets unchanged; any other factor gives a scaled copy. A new factor applies from the
// next packet.
class AudioVolumeFilter final : public ForwardingStream<Proc::IFilterAudio>
{
public:
    AudioVolumeFilter(boost::intrusive_ptr<Proc::IStreamAudio> input, const Proc::SettingsFilterAudioVolume& settings);

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override
    {
        return m_audio->GetFormatCodec();
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    boost::intrusive_ptr<Proc::IStreamAudio> GetAudioStream() override { return this; }

    // A volume filter converts nothing: the output description is the input's.
    void SetOutputSampleInfo(const Conf::SampleInfo&) override {}
    Conf::SampleInfo GetOutputSampleInfo() const override;
    // SettingsFilterAudioVolume: the new factor.
    void SetSettings(const Proc::Settings& settings) override;
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }

private:
    boost::intrusive_ptr<Proc::IStreamAudio> m_audio;
    mutable std::mutex m_mutex;
    Proc::SettingsFilterAudioVolume m_settings;
};

// Scales the samples of a packet in place (every plane), clipping.
void ScaleSamples(Proc::IDataAudio& packet, double factor);
}
