#pragma once

#include <Korvel/PhotoUtil/FormatHelper.h>
#include <Korvel/PhotoUtil/IFormatSettings.h>

#include <map>
#include <string>

namespace Korvel::PhotoUtil
{
// Creators of the save settings by class identifier.
struct FormatSettingsRegistry
{
    using Creators = std::map<std::string, IFormatSettings::Ptr (*)()>;
    static const Creators& Get();
};

// The table and its empty element, safe to reach before the library's statics are initialised.
const FormatHelper::ImageFormats& FormatHelperTable();
const FormatHelper::ImageFormats::value_type& FormatHelperEmptyFormat();
}
