#pragma once

// Documents for the effect and editing-step tests: objects written under one key of a JSON
// document and read back, and documents built key by key.

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <string>

namespace EffectTest
{
using namespace Korvel;
using namespace Korvel::PhotoCore;

// A property tree with a serializer over its root.
struct Document
{
    Core::Property root{"root"};
    boost::intrusive_ptr<PhotoUtil::ISerializer> serializer = PhotoUtil::SerializerProperty::Create(root);

    std::string Json() const { return Core::PropertySerializer::ToJson(root, false); }
    boost::intrusive_ptr<const PhotoUtil::ISerializer> Item(const std::string& key = "item") const
    {
        return boost::intrusive_ptr<const PhotoUtil::ISerializer>(serializer)->GetItem(key);
    }
};

inline std::string ToJson(const PhotoUtil::ISerializableBase& object)
{
    Document document;
    document.serializer->Set("item", object);
    return document.Json();
}

// Reads the object stored under "item" of the JSON text into the given object.
inline void ReadInto(const std::string& json, PhotoUtil::ISerializableBase& object)
{
    Document document;
    Core::PropertySerializer::FromJson(document.root, json, false);
    object.Deserialize(document.Item());
}

// Recreates an effect from its class id the way an effect list does.
inline IEffectSettings::Ptr ReadEffect(const std::string& json)
{
    Document document;
    Core::PropertySerializer::FromJson(document.root, json, false);
    const auto item = document.Item();
    IEffectSettings::Ptr effect = IEffectSettings::CreateEffectSettings(item->GetClassId());
    effect->Deserialize(item);
    return effect;
}

template <class T>
T& As(const IEffectSettings::Ptr& effect)
{
    return dynamic_cast<T&>(*effect);
}

inline IEffectSettings::Ptr Crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
{
    return CropSettings::Create(Proc::SettingsEffectCrop(x, y, width, height));
}

inline IEffectSettings::Ptr Flip(bool vertical, bool horizontal)
{
    return FlipSettings::Create(Proc::SettingsEffectFlip(vertical, horizontal));
}

inline IEffectSettings::Ptr Transpose(int turns)
{
    Proc::SettingsEffectTranspose settings;
    for (int i = 0; i < turns; ++i)
        settings.AddAngle90();
    return TransposeSettings::Create(settings);
}

inline int TurnsOf(const IEffectSettings::Ptr& effect)
{
    return As<TransposeSettings>(effect).GetSettings().GetAngle90();
}
}
