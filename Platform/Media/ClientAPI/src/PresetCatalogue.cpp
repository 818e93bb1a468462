/*
 * Turns the JSON text of a catalogue into preset objects. ParseCatalogue checks the root and
 * passes its entries to ParsePreset, which fetches required members through Member and tolerates
 * missing optional ones. The first bad entry throws, so a caller gets the whole catalogue or
 * nothing.
 */
#include "PresetCatalogue.h"

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

namespace Korvel::ClientAPI::Details
{
namespace
{
const char* const ROOT = "presets";
const char* const SCHEMA_VERSION = "schemaVersion";

[[noreturn]] void Fail(const std::string& text, const std::string& origin)
{
    boost::throw_exception(Korvel::AddStack(Core::JsonException(text) << Korvel::TagFilename(origin)),
                           BOOST_CURRENT_LOCATION);
}

// The result refers into entry, so it is valid only while the parsed document lives.
const Core::Property& Member(const Core::Property& entry, const char* key, const std::string& id,
                             const std::string& origin)
{
    const auto found = entry.FindChild(key);
    if (found == entry.end())
        Fail("Preset '" + id + "' has no \"" + key + "\"", origin);
    return *found;
}

std::string OptionalText(const Core::Property& entry, const char* key)
{
    const auto found = entry.FindChild(key);
    return found == entry.end() ? std::string() : found->GetString();
}

boost::intrusive_ptr<Conf::IPreset> ParsePreset(const Core::Property& entry, const std::string& origin)
{
    const std::string& id = entry.GetName();
    if (entry.IsValue())
        Fail("Preset '" + id + "' is not an object", origin);

    // Tags are optional: a preset without them matches no tag query but is still part of the full
    // list.
    std::vector<std::string> tags;
    const auto tagNode = entry.FindChild("tags");
    if (tagNode != entry.end())
        for (const Core::Property& tag : *tagNode)
            tags.push_back(tag.GetString());

    auto format = Conf::IFormatFile::Create();
    format->SetProperty(Member(entry, "format", id, origin));
    if (format->GetContainer().empty())
        Fail("Preset '" + id + "' names no container", origin);

    std::vector<Core::Property> streams;
    for (const Core::Property& stream : Member(entry, "streams", id, origin))
    {
        // The document is const, so each stream is copied before its name is cleared; the settings
        // then stand alone as an unnamed property.
        Core::Property settings = stream;
        settings.SetName(std::string());
        streams.push_back(std::move(settings));
    }
    return Conf::IPreset::Create(id, Member(entry, "name", id, origin).GetString(),
                                 Member(entry, "extension", id, origin).GetString(), OptionalText(entry, "description"),
                                 format, streams, tags);
}
}

std::vector<boost::intrusive_ptr<Conf::IPreset>> ParseCatalogue(const std::string& json, const std::string& origin)
{
    Core::Property document;
    Core::PropertySerializer::FromJson(document, json, true);
    // The outer member becomes the document itself: {"presets": {"a": {...}}} gives a property
    // named "presets" whose child is "a".
    if (document.GetName() != ROOT || document.IsValue())
        Fail("Not a preset catalogue", origin);

    std::vector<boost::intrusive_ptr<Conf::IPreset>> presets;
    for (const Core::Property& entry : document)
    {
        // The version sits among the presets and is skipped without looking at its value, so no
        // preset can use that id. Repeated ids are not merged here; PresetStorage does that.
        if (entry.GetName() == SCHEMA_VERSION)
            continue;
        presets.push_back(ParsePreset(entry, origin));
    }
    return presets;
}
}
