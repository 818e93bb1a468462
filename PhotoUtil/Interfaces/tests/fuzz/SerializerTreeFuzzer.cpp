// Any JSON document read as a property tree and walked the way readers of stored settings walk
// it: collections of format settings recreated by class identifier, numbers read as doubles.

#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <cstdint>
#include <string>

using namespace Korvel;
using namespace Korvel::PhotoUtil;

namespace
{
void Walk(const boost::intrusive_ptr<const ISerializer>& node, const Core::Property& tree, int depth)
{
    if (depth > 8)
        return;
    for (const Core::Property& child : tree)
    {
        const std::string& key = child.GetName();
        try
        {
            node->GetAsDouble(key, 0.0);
        }
        catch (const Korvel::Exception&)
        {
        }
        try
        {
            if (const auto item = node->GetItem(key))
            {
                auto settings = IFormatSettings::CreateFormatSettings(item->GetClassId());
                node->Get(key, *settings);
                settings->Clone();
            }
        }
        catch (const Korvel::Exception&)
        {
        }
        if (const auto collection = node->GetCollection(key))
        {
            for (std::uint64_t i = 0; i < collection->Count() && i < 64; ++i)
                Walk((*collection)[i], child[static_cast<std::size_t>(i)], depth + 1);
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Core::Property root("root");
    try
    {
        Core::PropertySerializer::FromJson(root, std::string(reinterpret_cast<const char*>(data), size), true);
    }
    catch (const Korvel::Exception&)
    {
        return 0;
    }
    Walk(SerializerProperty::Create(root), root, 0);
    return 0;
}
