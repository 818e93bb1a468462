/*
 * Writes and reads the properties of a settings object without knowing its concrete class: the
 * class ID selects a meta class, which supplies the property names, type hints and accessors. Both
 * directions walk the same list with the same switch, so a type hint that gets its own case in one
 * needs a matching case in the other. A property is stored under its alternative name, while the
 * accessors take its own name.
 */
#include <Korvel/PhotoCore/Reflection.h>
#include <Korvel/PhotoCore/ReflectionSerializer.h>

#include <stdexcept>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
// Throws std::invalid_argument when the class ID has no meta class, so callers use the pointer
// unchecked and fail before the first property is touched.
std::shared_ptr<Reflection::IMetaClass> MetaClassOf(const Proc::Settings& settings)
{
    auto metaClass = GetReflectionContainer()->GetMetaClass(settings.GetClassId());
    if (!metaClass)
        throw std::invalid_argument("No meta class for settings CLASS_ID=" + settings.GetClassId());
    return metaClass;
}
}

void SerializerHelper::SerializeSettingsReflection(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer,
                                                   const Proc::Settings& settings)
{
    const auto metaClass = MetaClassOf(settings);
    for (const std::string& name : metaClass->GetProperties())
    {
        const std::string key = metaClass->GetPropertyAlternativeName(name);
        switch (metaClass->GetTypeHint(name))
        {
        case Reflection::TYPE_HINT_FLOAT:
        case Reflection::TYPE_HINT_DOUBLE:
            serializer->Set(key, metaClass->GetDouble(settings, name));
            break;
        case Reflection::TYPE_HINT_STRING:
            serializer->Set(key, metaClass->GetString(settings, name));
            break;
        case Reflection::TYPE_HINT_BOOL:
            // Every non-zero integer is stored as true, so a held value of 5 comes back as 1 after
            // a round trip.
            serializer->Set(key, metaClass->GetInt64(settings, name) != 0);
            break;
        default:
            serializer->Set(key, static_cast<long long>(metaClass->GetInt64(settings, name)));
            break;
        }
    }
}

void SerializerHelper::DeserializeSettingsReflection(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                                                     Proc::Settings& settings)
{
    const auto metaClass = MetaClassOf(settings);
    // The meta class drives the loop, not the stored keys. The value held now is the fallback for
    // each read, so a store with only some keys changes only those properties.
    for (const std::string& name : metaClass->GetProperties())
    {
        const std::string key = metaClass->GetPropertyAlternativeName(name);
        switch (metaClass->GetTypeHint(name))
        {
        case Reflection::TYPE_HINT_FLOAT:
        case Reflection::TYPE_HINT_DOUBLE:
            metaClass->SetDouble(settings, name, serializer->Get(key, metaClass->GetDouble(settings, name)));
            break;
        case Reflection::TYPE_HINT_STRING:
            metaClass->SetString(settings, name, serializer->Get(key, metaClass->GetString(settings, name)));
            break;
        case Reflection::TYPE_HINT_BOOL:
            metaClass->SetInt64(settings, name, serializer->Get(key, metaClass->GetInt64(settings, name) != 0) ? 1 : 0);
            break;
        default:
            metaClass->SetInt64(settings, name,
                                serializer->Get(key, static_cast<long long>(metaClass->GetInt64(settings, name))));
            break;
        }
    }
}
}
