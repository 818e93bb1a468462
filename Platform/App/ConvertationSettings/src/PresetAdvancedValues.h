#pragma once

#include <Korvel/Conf/IPreset.h>

#include <boost/optional.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Korvel::Rv::Details
{
// The advanced output values of a preset; a value the preset does not carry stays empty.
struct PresetAdvancedValues
{
    boost::optional<std::string> frameSizeMode;
    // Engaged as soon as the resizer node exists; a missing side reads 0.
    boost::optional<std::pair<std::int64_t, std::int64_t>> resolution;
    boost::optional<std::string> resizeMode;
    boost::optional<boost::rational<std::int64_t>> frameRate;
    boost::optional<std::string> channelLayout;
    boost::optional<double> sampleRate;
};

// Reads the first video stream (resize and frame-rate filters) and the first audio stream
// (resample filter). A node of an unexpected type throws the property tree's WrongTypeIsRequested.
PresetAdvancedValues ReadPresetAdvancedValues(const Conf::IPreset& preset);
}
