/*
 * Copies metadata between FFmpeg dictionaries and one level of a property tree. Writing turns each
 * child's value into text, while reading creates string children only, so a number or boolean does
 * not regain its type after a round trip.
 */
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/FFMetadata.h>

#include <boost/throw_exception.hpp>

#include <sstream>

namespace Korvel::Proc
{
namespace
{
// Returns false for a pure node, which has no text of its own; the caller then skips it and
// whatever lies beneath it.
bool ValueText(const Core::Property& node, std::string& text)
{
    switch (node.GetType())
    {
    case Core::Property::Type::String:
        text = node.GetString();
        return true;
    case Core::Property::Type::Int64:
        text = std::to_string(node.GetInt64());
        return true;
    case Core::Property::Type::Bool:
        text = node.GetBool() ? "true" : "false";
        return true;
    case Core::Property::Type::Double: {
        std::ostringstream stream;
        // The classic locale keeps the decimal point a '.' whatever the global locale is.
        stream.imbue(std::locale::classic());
        stream << node.GetDouble();
        text = stream.str();
        return true;
    }
    case Core::Property::Type::Rational: {
        const auto value = node.GetRational();
        text = std::to_string(value.numerator()) + "/" + std::to_string(value.denominator());
        return true;
    }
    case Core::Property::Type::Node:
        return false;
    }
    return false;
}
}

void PutMetadata(AVDictionary** dictionary, const std::string& key, const std::string& value)
{
    // With flags 0 FFmpeg copies both strings, and an entry whose key matches, ignoring case, is
    // replaced.
    if (av_dict_set(dictionary, key.c_str(), value.c_str(), 0) < 0)
        boost::throw_exception(Korvel::AddStack(Core::MemoryException("Can't store metadata '" + key + "'")
                                                << Core::MemoryException::TagBlockSize(key.size() + value.size())),
                               BOOST_CURRENT_LOCATION);
}

void PutMetadata(AVDictionary** dictionary, const Core::Property& metadata)
{
    if (metadata.IsValue())
        return;
    for (const Core::Property& child : metadata)
    {
        std::string text;
        if (ValueText(child, text))
            PutMetadata(dictionary, child.GetName(), text);
    }
}

Core::Property GetMetadata(const AVDictionary* dictionary, const std::string& name)
{
    Core::Property metadata(name);
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous one
    // moves the search on. A null dictionary yields no entries.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr)
        metadata.CreateChildT(entry->key, std::string(entry->value ? entry->value : ""));
    return metadata;
}
}
