#pragma once

// Key constants shared by the save-format settings, the configuration documents and the photo core.

#include <string>

namespace Korvel::PhotoUtil::Settings
{
extern const std::string FORMAT_SAVE_SETTINGS; // "FormatSaveSettings"

// prefix + "_" (only when prefix is not empty) + first + second.
std::string Name(const std::string& first, const std::string& second, const std::string& prefix);

namespace SaveOptions::Jpeg
{
constexpr int VAL_QUALITY_DEFAULT = 1;
}

namespace SaveOptions::Tiff
{
extern const std::string TAG_COMPRESSION_ALGORITHM;         // "compression_algo"
extern const std::string VAL_COMPRESSION_ALGORITHM_RAW;     // "raw"
extern const std::string VAL_COMPRESSION_ALGORITHM_LZW;     // "lzw"
extern const std::string VAL_COMPRESSION_ALGORITHM_DEFLATE; // "deflate"
extern const std::string VAL_COMPRESSION_ALGORITHM_PACKBITS; // "packbits"
extern const std::string VAL_COMPRESSION_ALGORITHM_DEFAULT; // "packbits"
}

namespace EffectInfo
{
extern const std::string KEY_NAME;              // "name"
extern const std::string KEY_GROUP;             // "group_name"
extern const std::string TAG_SETTINGS;          // "settings"
extern const std::string TAG_SETTINGS_PREVIEW;  // "settings_preview"
extern const std::string KEY_ENABLED;           // "enabled"
}

namespace ConfigData
{
extern const std::string INTENSITY;          // "intensity"
extern const std::string SCHEMA_VERSION_KEY; // "schemaVersion"
extern const std::string GROUPS;             // "groups"
extern const std::string GROUP_ITEM_NAME;    // "name"
extern const std::string ITEMS;              // "items"
}
} // namespace Korvel::PhotoUtil::Settings
