// Picture and foreground: pasted images and the cut-out foreground.

#include <Korvel/PhotoCore/ShapeKinds.h>

#include "ShapeSerializeHelpers.h"

namespace Korvel::PhotoCore
{
using namespace ShapeSerialize;

namespace PixmapInfoDetails
{
// Two pictures are equal when the base colours and opacity, the line part and the fields below
// match. The rounding radius and shadow intensity go through NearlyEqual, while the flags, offsets
// and shadow colour must match exactly.
bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && RenderingTypeLineBase::operator==(other)
           && roundingEnabled == other.roundingEnabled && NearlyEqual(roundingRadius, other.roundingRadius)
           && scale == other.scale && shadow == other.shadow && shadowColor == other.shadowColor
           && NearlyEqual(shadowIntensity, other.shadowIntensity) && shadowOffsetX == other.shadowOffsetX
           && shadowOffsetY == other.shadowOffsetY;
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::RenderingTypePixmapInfo;
    // The base, the stroke and the picture's own fields share one serializer, so their keys must
    // not collide.
    RenderingTypeBase::Serialize(serializer);
    SerializeStroke(serializer);
    serializer->Set(Keys::ROUNDING_ENABLED, roundingEnabled);
    serializer->Set(Keys::RADIUS, roundingRadius);
    serializer->Set(Keys::SCALE, scale);
    serializer->Set(Keys::SHADOW, shadow);
    WriteColor(serializer, Keys::SHADOW_COLOR, shadowColor);
    serializer->Set(Keys::SHADOW_INTENSITY, shadowIntensity);
    WriteInt(serializer, Keys::SHADOW_OFFSET_X, shadowOffsetX);
    WriteInt(serializer, Keys::SHADOW_OFFSET_Y, shadowOffsetY);
}

// Read and its typed variants pass the field's present value as the default, so a key missing from
// the document leaves that field as it was. A new field has to be added both here and in
// Serialize, under the same key.
void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::RenderingTypePixmapInfo;
    RenderingTypeBase::Deserialize(serializer);
    DeserializeStroke(serializer);
    Read(serializer, Keys::ROUNDING_ENABLED, roundingEnabled);
    Read(serializer, Keys::RADIUS, roundingRadius);
    // Read would assign the result of Get; here that result is unused, so the scale has to be
    // filled in place.
    serializer->Get(Keys::SCALE, scale);
    Read(serializer, Keys::SHADOW, shadow);
    ReadColor(serializer, Keys::SHADOW_COLOR, shadowColor);
    Read(serializer, Keys::SHADOW_INTENSITY, shadowIntensity);
    ReadInt(serializer, Keys::SHADOW_OFFSET_X, shadowOffsetX);
    ReadInt(serializer, Keys::SHADOW_OFFSET_Y, shadowOffsetY);
}
}

namespace ForegroundInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && IsEqualEffectInfo(other) && scale == other.scale
           && inUse == other.inUse;
}

// Compares the three effect values alone. Foregrounds that differ only in scale, colours, opacity
// or inUse are still equal here, though not for operator==.
bool RenderingType::IsEqualEffectInfo(const RenderingType& other) const
{
    return smooth == other.smooth && morph == other.morph && adapt == other.adapt;
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::RenderingTypeForegroundInfo;
    RenderingTypeBase::Serialize(serializer);
    // The foreground has no scale key of its own and borrows the picture's, so changing that key
    // changes the stored form of both kinds.
    serializer->Set(SerializeNames::RenderingTypePixmapInfo::SCALE, scale);
    WriteInt(serializer, Keys::SMOOTH, smooth);
    WriteInt(serializer, Keys::MORPH, morph);
    WriteInt(serializer, Keys::ADAPT, adapt);
    serializer->Set(Keys::IN_USE, inUse);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::RenderingTypeForegroundInfo;
    RenderingTypeBase::Deserialize(serializer);
    serializer->Get(SerializeNames::RenderingTypePixmapInfo::SCALE, scale);
    ReadInt(serializer, Keys::SMOOTH, smooth);
    ReadInt(serializer, Keys::MORPH, morph);
    ReadInt(serializer, Keys::ADAPT, adapt);
    Read(serializer, Keys::IN_USE, inUse);
}

// Resets the scale and, through the base, the colours and opacity. The values of smooth, morph,
// adapt and inUse stay as they are.
void RenderingType::Reset()
{
    scale.Reset();
    RenderingTypeBase::Reset();
}
}
}
