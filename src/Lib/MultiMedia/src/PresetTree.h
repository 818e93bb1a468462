#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/Property.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Korvel::Rv::MultiMedia::Details
{
// Index of the first stream of `type` in the preset; false when it has none.
bool FindFirstStream(const Conf::IPreset& preset, const std::string& type, std::uint32_t& index);

// The settings of the first stream of `type`, or null when the preset (or the stream) is missing.
const Core::Property* FirstStreamSettings(const Conf::IPreset* preset, const std::string& type);

// The node reached from `root` through the direct children named by `keys`, or null when a
// node on the way is missing. Keys are names, never paths.
const Core::Property* FindNode(const Core::Property* root, std::initializer_list<const std::string*> keys);
Core::Property* FindNode(Core::Property& root, std::initializer_list<const std::string*> keys);

// A double truncated toward zero to a 64-bit integer; out-of-range values saturate, NaN gives 0.
std::int64_t TruncateToInt64(double value);
}
