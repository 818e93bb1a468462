// Any JSON document read as a property tree; every top-level key is read as an effect list and
// as an editing step, the way stored documents and undo files hold them. Only exceptions may come
// out, and each read must end quickly. What reads is written, read back into new objects and
// written again: the two texts must be the same.

#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

using namespace Korvel;
using namespace Korvel::PhotoCore;

namespace
{
std::string WriteList(const IEffectSettings::List& list)
{
    Core::Property root("root");
    EffectSettings::Serialize(PhotoUtil::SerializerProperty::Create(root), "list", list);
    return Core::PropertySerializer::ToJson(root, false);
}

IEffectSettings::List ReadList(const std::string& json)
{
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, json, false);
    IEffectSettings::List list;
    EffectSettings::Deserialize(PhotoUtil::SerializerProperty::Create(root), "list", list);
    return list;
}

std::string WriteStep(const SettingsCore& step)
{
    Core::Property root("root");
    PhotoUtil::SerializerProperty::Create(root)->Set("step", step);
    return Core::PropertySerializer::ToJson(root, false);
}

SettingsCore ReadStep(const std::string& json)
{
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, json, false);
    SettingsCore step;
    step.Deserialize(PhotoUtil::SerializerProperty::Create(root)->GetItem("step"));
    return step;
}

void CheckStable(const std::string& first, const std::string& second)
{
    if (first != second)
        std::abort();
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
    const auto document = PhotoUtil::SerializerProperty::Create(root);
    for (const Core::Property& child : root)
    {
        IEffectSettings::List list;
        try
        {
            EffectSettings::Deserialize(document, child.GetName(), list);
            const std::string first = WriteList(list);
            CheckStable(first, WriteList(ReadList(first)));
            // Searching and comparing must cope with whatever the document named.
            IEffectSettings::Find(list, "EFFECT_CROP_S");
            IEffectSettings::Equal(IEffectSettings::ToConstList(list), IEffectSettings::ToConstList(list));
        }
        catch (const std::exception&)
        {
        }

        SettingsCore step;
        try
        {
            const auto item = document->GetItem(child.GetName());
            if (!item)
                continue;
            step.Deserialize(item);
        }
        catch (const std::exception&)
        {
            continue;
        }
        const std::string first = WriteStep(step);
        CheckStable(first, WriteStep(ReadStep(first)));
    }
    return 0;
}
