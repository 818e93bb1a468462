/*
 * Looks up image formats by name, extension or codec in one shared table that is built elsewhere
 * in the library. The three lookups end the same way: a hit returns a reference into the table,
 * and a miss goes through NotFound, which throws or returns the shared empty element. Callers that
 * pass mustExist as false therefore have to test for the empty name.
 */
#include <Korvel/PhotoUtil/FormatHelper.h>

#include "FormatSettingsRegistry.h"

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Exception.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Korvel::PhotoUtil
{
namespace
{
using Element = FormatHelper::ImageFormats::value_type;

// The caller passes its own function and line, so the exception points at the lookup that failed
// and not at this helper.
const Element& NotFound(bool mustExist, const std::string& message, const char* function, int line)
{
    if (mustExist)
        boost::throw_exception(AddStack(std::invalid_argument(message)), boost::source_location(__FILE__, line, function));
    return FormatHelperEmptyFormat();
}

// Returns the first match in table order, which is the order of the format names. The loop
// variable has the exact element type; another pair type would bind to a temporary and the
// returned address would dangle.
template <class Predicate>
const Element* FindFormat(Predicate matches)
{
    for (const Element& element : FormatHelperTable())
    {
        if (matches(element.second))
            return &element;
    }
    return nullptr;
}
} // namespace

FormatHelper::FormatRecord::FormatRecord(const std::string& codec, const std::vector<std::string>& extensions,
                                         bool supportsTransparency, bool auxiliaryFlag,
                                         const std::vector<EncodeParam>& encodeParams, bool readOnly)
    : codec(codec)
    , extensions(extensions)
    , supportsTransparency(supportsTransparency)
    , auxiliaryFlag(auxiliaryFlag)
    , encodeParams(encodeParams)
    , readOnly(readOnly)
{
}

const Element& FormatHelper::GetFormatDescription(const std::string& name, bool mustExist)
{
    const auto& table = FormatHelperTable();
    const auto found = table.find(name);
    if (found != table.end())
        return *found;
    return NotFound(mustExist, "Unknown image format: " + name, __PRETTY_FUNCTION__, __LINE__);
}

const Element& FormatHelper::GetFormatDescriptionForExtension(const std::string& extension, bool mustExist)
{
    // Table extensions must be lower case, because only the argument is folded. A leading dot is
    // not stripped, so "JPG" finds JPEG but ".jpg" finds nothing.
    std::string lower = extension;
    // Taking unsigned char matters, since std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Element* found = FindFormat([&](const FormatRecord& record) {
        return std::find(record.extensions.begin(), record.extensions.end(), lower) != record.extensions.end();
    });
    if (found)
        return *found;
    return NotFound(mustExist, "Unknown extension: " + extension, __PRETTY_FUNCTION__, __LINE__);
}

const Element& FormatHelper::GetFormatDescriptionForCodec(const std::string& codec, bool mustExist)
{
    const Element* found = FindFormat([&](const FormatRecord& record) { return record.codec == codec; });
    if (found)
        return *found;
    return NotFound(mustExist, "Unknown codec: " + codec, __PRETTY_FUNCTION__, __LINE__);
}

std::vector<std::string> FormatHelper::GetSupportedFormatExtensionsForGroup(const std::string& group)
{
    // Any other group is taken as a format name, and an unknown one throws.
    if (group != Conf::IFormatFile::GROUP_ALL_IMAGES)
        return GetFormatDescription(group, true).second.extensions;
    std::vector<std::string> extensions;
    for (const Element& element : FormatHelperTable())
        extensions.insert(extensions.end(), element.second.extensions.begin(), element.second.extensions.end());
    return extensions;
}

FormatHelper::ImageFormats::const_iterator FormatHelper::begin()
{
    return FormatHelperTable().begin();
}

FormatHelper::ImageFormats::const_iterator FormatHelper::end()
{
    return FormatHelperTable().end();
}

} // namespace Korvel::PhotoUtil
