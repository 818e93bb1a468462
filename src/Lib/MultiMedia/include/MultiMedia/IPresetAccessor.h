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
// Typed, read-only view of an output preset. Every read looks at the first stream of its type
// (video or audio) and gives an empty optional when no preset is held, the preset has no such
// stream, or a node on the way is missing. A value of an unexpected type throws the property
// tree's WrongTypeIsRequested.
class IPresetAccessor
{
public:
    virtual ~IPresetAccessor() = default;

    // A null preset is allowed and makes the accessor invalid.
    virtual void SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset) = 0;
    virtual bool IsValid() const = 0;

    virtual bool IsVideoAvailable() const = 0;
    virtual boost::optional<std::string> FrameSizeMode() const = 0;
    // Engaged as soon as the resizer settings exist; a missing side reads 0.
    virtual boost::optional<Proc::Size> Resolution() const = 0;
    virtual boost::optional<boost::rational<long long>> FPS() const = 0;
    virtual boost::optional<std::string> ResizeMode() const = 0;
    virtual boost::optional<std::string> VideoCodec() const = 0;
    virtual boost::optional<std::string> VideoBitrateMode() const = 0;
    // Bits per second, the full stored 64-bit value (a negative stored value reads as empty).
    virtual boost::optional<std::uint64_t> VideoBitrate() const = 0;

    virtual bool IsAudioAvailable() const = 0;
    virtual boost::optional<std::string> AudioCode() const = 0;
    virtual boost::optional<std::string> AudioBitrateMode() const = 0;
    virtual boost::optional<double> AudioBitrate() const = 0;
    virtual boost::optional<double> AudioSampleRate() const = 0;
    virtual boost::optional<std::string> AudioLayout() const = 0;
};
}
