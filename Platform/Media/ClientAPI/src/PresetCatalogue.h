#pragma once

#include <Korvel/Conf/IPreset.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::ClientAPI::Details
{
// The presets of a catalogue document (see PresetStorage.h), in document order. Throws
// Korvel::Core::JsonException naming the preset for an entry that lacks a required member.
std::vector<boost::intrusive_ptr<Conf::IPreset>> ParseCatalogue(const std::string& json, const std::string& origin);
}
