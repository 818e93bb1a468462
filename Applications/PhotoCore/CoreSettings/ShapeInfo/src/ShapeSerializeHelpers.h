#pragma once

// Typed reads and writes of shape fields: integers go through the 64-bit operations and are
// narrowed back to their field's width, colours are stored as the integer of Color::rgba().

#include <Korvel/PhotoCore/ShapeAttributes.h>

#include <cstdint>

namespace Korvel::PhotoCore::ShapeSerialize
{
template <class Int>
void WriteInt(const SerializerPtr& serializer, const std::string& key, Int value)
{
    serializer->Set(key, static_cast<long long>(value));
}

template <class Int>
void ReadInt(const ConstSerializerPtr& serializer, const std::string& key, Int& value)
{
    value = static_cast<Int>(serializer->Get(key, static_cast<long long>(value)));
}

inline void WriteColor(const SerializerPtr& serializer, const std::string& key, const Proc::Color& color)
{
    serializer->Set(key, static_cast<long long>(color.rgba()));
}

inline void ReadColor(const ConstSerializerPtr& serializer, const std::string& key, Proc::Color& color)
{
    color = Proc::Color::FromRGBA(static_cast<std::uint32_t>(serializer->Get(key, static_cast<long long>(color.rgba()))));
}

template <class T>
void Read(const ConstSerializerPtr& serializer, const std::string& key, T& value)
{
    value = serializer->Get(key, value);
}
}
