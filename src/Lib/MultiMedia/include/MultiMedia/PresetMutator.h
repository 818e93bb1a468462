#pragma once

#include <MultiMedia/IPresetMutator.h>

namespace Korvel::Rv::MultiMedia
{
// Mutate throws std::runtime_error with one of these texts: "Invalid preset for mutating.",
// "Preset didn't have video stream.", "Preset didn't have filter resizer.", "Preset didn't have
// stream settings resizer.", "Preset didn't have video codec.", "Preset didn't have audio
// stream.", "Preset didn't have audio codec.", "Preset didn't have audio filter resampler.",
// "Preset didn't have audio resampler.". Edits are made on a copy of the stream's settings and
// written back only when all of them succeeded.
class PresetMutator : public IPresetMutator
{
public:
    PresetMutator() = default;

    void Mutate(const VideoSettings& settings) override;
    void Mutate(const AudioSettings& settings) override;
    void SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset) override;
    boost::intrusive_ptr<Conf::IPreset> GetPreset() const override;

private:
    boost::intrusive_ptr<Conf::IPreset> m_preset;
};
}
