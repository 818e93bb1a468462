#pragma once

#include <MultiMedia/ConstraintTypes.h>

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Rv::MultiMedia
{
// The audio values an output preset may take, from the constraint data of its audio codec, its
// container and the resample filter. Binding and failures as VideoConstrainsHelper.
class AudioConstrainsHelper
{
public:
    // Name of the sample-rate entry -1 (keep the source's rate).
    static const std::string SAMPLE_RATE_ORIGIN; // "-1"

    AudioConstrainsHelper();
    explicit AudioConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset);
    AudioConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset, DataHelperFactory dataHelpers);
    ~AudioConstrainsHelper();
    AudioConstrainsHelper(const AudioConstrainsHelper&) = delete;
    AudioConstrainsHelper& operator=(const AudioConstrainsHelper&) = delete;

    void SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset);

    // Starts with (SAMPLE_RATE_ORIGIN, -1) unless an entry already has the value -1.
    std::vector<NamedSampleRate> GetAvailableSampleRate() const;
    // Starts with IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN unless it is already listed.
    std::vector<std::string> GetAvailableChannelLayout() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
