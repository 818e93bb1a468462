#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/Size.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Rv::MultiMedia
{
// Writes chosen video or audio values into a private copy of an output preset. The caller's
// preset is never changed.
class IPresetMutator
{
public:
    // Every field is optional; empty fields leave the preset as it was.
    struct VideoSettings
    {
        boost::optional<std::string> frameSizeMode;
        boost::optional<Proc::Size> resolution;
        boost::optional<boost::rational<long long>> fps;
        boost::optional<std::string> resizeMode;
        // Bits per second; 64 bits so that rates above 4 Gbit/s survive.
        boost::optional<std::uint64_t> bitrate;
        boost::optional<std::string> bitrateMode;
    };

    struct AudioSettings
    {
        boost::optional<double> bitrate;    // written truncated toward zero
        boost::optional<double> sampleRate; // written truncated toward zero; -1 = as the source
        boost::optional<std::string> layout;
        boost::optional<std::string> bitrateMode;
    };

    virtual ~IPresetMutator() = default;

    // Write into the first stream of the type. A failure (std::runtime_error with a fixed text)
    // leaves the held copy unchanged.
    virtual void Mutate(const VideoSettings& settings) = 0;
    virtual void Mutate(const AudioSettings& settings) = 0;
    // Drops the held copy; holds a copy of `preset` when it is not null.
    virtual void SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset) = 0;
    // A new copy of the held preset at each call; null when none is held.
    virtual boost::intrusive_ptr<Conf::IPreset> GetPreset() const = 0;
};
}
