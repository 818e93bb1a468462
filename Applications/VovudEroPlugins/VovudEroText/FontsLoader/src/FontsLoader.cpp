/*
 * Collects the font paths by passing a temporary loader to the configuration parser, whose
 * callback ParseSerializer fills m_paths for LoadPathForFonts to return.
 */
#include <Korvel/VovudEro/VovudEroText/FontsLoader.h>

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>
#include <Korvel/PhotoUtil/Config/BaseConfig.h>
#include <Korvel/PhotoUtil/Settings.h>

#include <boost/throw_exception.hpp>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
const std::string RESOURCE_SUBFOLDER = "VovudEroText";
const std::string CONFIG_FILENAME = "Fonts-utf8-photo.json";
const std::string PATH = "path";

[[noreturn]] void ThrowMissingNodes()
{
    boost::throw_exception(
        Korvel::AddStack(Korvel::Core::JsonException()
                         << Korvel::Core::JsonException::TagParseError("Not all required nodes are found in config")),
        BOOST_CURRENT_LOCATION);
}
}

std::vector<std::string> FontsLoader::LoadPathForFonts()
{
    FontsLoader loader;
    Korvel::PhotoUtil::Config::BaseConfig config;
    // FontsLoader derives privately from the parser's handler base, so only its own members, such
    // as this one, can pass a loader as that base.
    config.Parse(loader, RESOURCE_SUBFOLDER, CONFIG_FILENAME, true);
    return loader.m_paths;
}

void FontsLoader::ParseSerializer(const Korvel::PhotoUtil::Config::SP<const Korvel::PhotoUtil::ISerializer>& root)
{
    // Starting empty makes a repeated parse replace the earlier paths instead of appending to
    // them.
    m_paths.clear();
    const std::string& items = Korvel::PhotoUtil::Settings::ConfigData::ITEMS;
    if (!root->Exists(items))
        ThrowMissingNodes();
    const auto collection = root->GetCollection(items);
    for (std::uint64_t i = 0; i < collection->Count(); ++i)
    {
        const auto item = (*collection)[i];
        // One item without a path fails the whole load: the exception leaves LoadPathForFonts, and
        // the paths gathered so far vanish with its local loader.
        if (!item->Exists(PATH))
            ThrowMissingNodes();
        m_paths.push_back(item->Get(PATH, std::string()));
    }
}
}
