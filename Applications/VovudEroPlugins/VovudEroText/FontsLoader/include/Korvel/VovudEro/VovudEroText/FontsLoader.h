#pragma once

// Reader of the fonts configuration "Fonts-utf8-photo.json": the resource paths of the fonts the
// text plug-in embeds, in the order the document lists them.

#include <Korvel/PhotoUtil/Config/IParserConfig.h>

#include <string>
#include <vector>

namespace Korvel::VovudEro::VovudEroText
{
class FontsLoader : private Korvel::PhotoUtil::Config::IParserConfigBase
{
public:
    // Reads the configuration anew on every call (a file of that name in the application's
    // resources folder first, then the embedded one). Throws what the reader throws, and
    // Korvel::Core::JsonException when "items" or an item's "path" is missing.
    static std::vector<std::string> LoadPathForFonts();

private:
    void ParseSerializer(const Korvel::PhotoUtil::Config::SP<const Korvel::PhotoUtil::ISerializer>& root) override;

    std::vector<std::string> m_paths;
};
}
