// Any JSON document read as a property tree and walked the way readers of stored settings walk
// it: collections of format settings recreated by class identifier, numbers read as doubles.
// Then every top-level key is written over while serializers opened inside it are held: those
// must refuse to work (PropertyException) rather than touch the replaced nodes.

#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>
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

// Use of a serializer whose node a later write removed.
void ExpectStale(const std::function<void()>& use)
{
    try
    {
        use();
    }
    catch (const Core::PropertyException&)
    {
        return;
    }
    std::abort();
}

void OverwriteEachKey(Core::Property& root)
{
    std::vector<std::string> keys;
    for (const Core::Property& child : root)
        keys.push_back(child.GetName());
    const auto writer = SerializerProperty::Create(root);
    for (const std::string& key : keys)
    {
        const Core::Property& before = root[key];
        if (before.IsValue() || before.Count() == 0)
            continue;
        // The key itself stays (it takes the value); its "data" node and everything below go.
        const bool hasData = before.ChildExists("data");
        const Core::Property& work = hasData ? before["data"] : before;
        const auto item = writer->GetItem(key);
        const std::string inside = work.Count() > 0 ? work.begin()->GetName() : std::string();
        const auto inner = work.Count() > 0 ? item->GetItem(inside) : nullptr;
        const auto list = work.Count() > 0 ? item->GetCollection(inside) : nullptr;
        writer->Set(key, 0LL);
        if (hasData)
            ExpectStale([&] { item->Exists("x"); });
        if (inner)
            ExpectStale([&] { inner->Set("x", 1LL); });
        if (list)
            ExpectStale([&] { list->Count(); });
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
    OverwriteEachKey(root);
    return 0;
}
