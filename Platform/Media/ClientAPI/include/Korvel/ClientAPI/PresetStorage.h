#pragma once

#include <Korvel/ClientAPI/PresetOrderer.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::ClientAPI
{
// The export presets, read from JSON catalogues.
//
// Catalogue: {"presets": {"schemaVersion": 0, "<id>": {"name": ..., "description": ...,
// "extension": "mp4", "tags": [...], "format": {<IFormatFile own property>}, "streams": [<stream
// settings>, ...]}, ...}}. Stream settings follow the layout IPreset documents (KEY_TYPE_ID, codec
// node, resize, frame-rate and resample nodes). A catalogue path that does not exist is looked up
// as the Qt resource ":/presets/<file name>"; the library carries "Presets-utf8-vistrel.json" (the
// general export list) and "Presets-utf8-vistrel-sharing.json" (online services) with their
// "PresetsOrder-..." files.
//
// Presets handed out are shared and read-only; take IPreset::Copy() to change one.
class PresetStorage : public virtual IRefCountable
{
public:
    // Translation domain of preset names.
    static const std::string MESSAGE_DOMAIN; // "presets"

    static boost::intrusive_ptr<PresetStorage> Create();

    // Adds the presets of `catalogue`, then of `userCatalogue` when that path is not empty; a
    // preset whose id is already known replaces the earlier one in its place. Throws
    // Korvel::Core::IOException (unreadable file) or Korvel::Core::JsonException (not a catalogue,
    // or an entry without its name, extension, format or streams); the storage is then unchanged.
    virtual void LoadPresets(const ioPath& catalogue, const ioPath& userCatalogue) = 0;
    virtual void SetPresetOrderer(boost::intrusive_ptr<PresetOrderer> orderer) = 0;

    // Presets carrying `tag`, in the orderer's order.
    virtual std::vector<boost::intrusive_ptr<const Conf::IPreset>> GetPresetsByTag(const std::string& tag) const = 0;
    virtual void GetPresetsByTag(const std::string& tag,
                                 std::vector<boost::intrusive_ptr<const Conf::IPreset>>& out) const = 0;
    // Every preset, in the orderer's order.
    virtual std::vector<boost::intrusive_ptr<const Conf::IPreset>> GetPresets() const = 0;
    // Null for an unknown id.
    virtual boost::intrusive_ptr<const Conf::IPreset> GetPreset(const std::string& id) const = 0;
    // Display name (UTF-8) of a preset in the program's language (its name translated through the
    // domain MESSAGE_DOMAIN of Core::LocalizationManager); the id itself for an unknown id.
    virtual std::string LocalizedName(const std::string& id) const = 0;
};
}
