/*
 * Reads preset documents and keeps custom presets in the application settings store. LoadVersion
 * delivers the editors, then the groups through the base class, then the stored presets. Saving
 * and loading build the same key from a name, so presets come back only to a reader constructed
 * with the name they were saved under. A faulty document throws, while a Korvel exception from the
 * stored presets is only logged.
 */
#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <Korvel/PhotoUtil/SerializerProperty.h>
#include <Korvel/PhotoUtil/Settings.h>

#include "ConfigText.h"

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Core/DataOutputString.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <glog/logging.h>

#include <typeinfo>

namespace Korvel::PhotoUtil::Config
{
namespace
{
const std::string PRESETS_INFO = "customPresets";
const std::string SETTINGS_EDITORS = "settingsEditors";

// Null without an application instance. Loading then acts as if nothing were stored, and saving
// logs a warning and returns.
std::shared_ptr<App::ISettingsManager> ApplicationStore()
{
    App::Application* application = App::Application::Instance();
    return application ? application->GetSettingsManager() : nullptr;
}

std::string PresetsKey(const std::string& name)
{
    return Settings::Name(PRESETS_INFO, std::string(), name);
}

[[noreturn]] void ThrowJson(const std::string& text)
{
    boost::throw_exception(AddStack(Core::JsonException() << Core::JsonException::TagParseError(text)),
                           BOOST_CURRENT_LOCATION);
}
} // namespace

PresetConfig::PresetConfig(std::string name) : m_name(std::move(name))
{
}

void PresetConfig::LoadVersion(IParserConfigBase& consumer, const SP<ISerializer>& root, int version) const
{
    // Repeated from the base class because the editors are delivered before the base runs; an
    // unknown version must fail before that.
    if (version != 0)
        ThrowJson("Unknown schema version of config");
    if (!root->Exists(SETTINGS_EDITORS))
        ThrowJson("Preset config is invalid.");
    // The reference cast throws std::bad_cast for a consumer that is not grouped, before anything
    // is delivered.
    auto& grouped = dynamic_cast<IParserConfigGroup&>(consumer);
    // The explicit pointer type selects the collection overload of ParseAdditionalInfo; the call
    // for stored presets selects the other one the same way.
    grouped.ParseAdditionalInfo(SP<const ISerializerCollection>(root->GetCollection(SETTINGS_EDITORS)));
    // The qualified name prevents a virtual call back into this method. The base still calls
    // ParseGroupImpl virtually, so the override below receives the groups.
    BaseConfig::LoadVersion(consumer, root, 0);

    const auto store = ApplicationStore();
    const std::vector<std::uint8_t> bytes =
        store ? store->GetByteArray(PresetsKey(m_name), {}) : std::vector<std::uint8_t>();
    Core::Property presets{std::string()};
    try
    {
        if (!bytes.empty())
        {
            // Handled separately so that unreadable stored bytes do not skip the delivery below.
            // The outer handler covers exceptions thrown by the consumer itself.
            try
            {
                // No root name here, matching the false passed to Serialize in SavePresetsInfo;
                // the two must change together.
                ReadDocument(presets, std::string(bytes.begin(), bytes.end()), false);
            }
            catch (const Korvel::Exception& error)
            {
                VLOG(10) << __PRETTY_FUNCTION__ << ": Error while reading json:" << error.what();
            }
        }
        grouped.ParseAdditionalInfo(SP<const ISerializer>(SerializerProperty::Create(presets)));
    }
    catch (const Korvel::Exception& error)
    {
        VLOG(20) << __PRETTY_FUNCTION__ << ": Error while loading custom presets:" << error.what();
    }
}

void PresetConfig::ParseGroupImpl(IParserConfigGroup& consumer, const std::string& name,
                                  const SP<const ISerializer>& group) const
{
    consumer.ParseGroup(name, group->GetCollection(Settings::ConfigData::ITEMS), group);
}

void PresetConfig::SavePresetsInfo(const std::string& name, const ISerializableBase& object)
{
    Core::Property root{std::string()};
    object.Serialize(SerializerProperty::Create(root));
    std::string text;
    Core::PropertySerializer::Serialize(root, Core::DataOutputString::Create(&text), false);
    // Returning here leaves presets saved earlier under this name in place.
    if (text.empty())
        return;
    const auto store = ApplicationStore();
    if (!store)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no application settings store; custom presets not saved";
        return;
    }
    store->SetByteArray(PresetsKey(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace Korvel::PhotoUtil::Config
