// Line, arrow and shaped arrow: a stroke of some length.

#include <Korvel/PhotoCore/ShapeKinds.h>

#include "ShapeSerializeHelpers.h"

namespace Korvel::PhotoCore
{
using namespace ShapeSerialize;

namespace LineInfoBaseDetails
{
bool RenderingTypeLineBase::operator==(const RenderingTypeLineBase& other) const
{
    // The integers are compared exactly, while the outline, a double, is allowed a rounding
    // difference.
    return thickness == other.thickness && NearlyEqual(outlineThickness, other.outlineThickness) && style == other.style;
}

void RenderingTypeLineBase::SerializeStroke(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::RenderingTypeLineBase;
    WriteInt(serializer, Keys::THICKNESS, thickness);
    serializer->Set(Keys::OUTLINE_THICKNESS, outlineThickness);
    WriteInt(serializer, Keys::STYLE, style);
}

void RenderingTypeLineBase::DeserializeStroke(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::RenderingTypeLineBase;
    ReadInt(serializer, Keys::THICKNESS, thickness);
    Read(serializer, Keys::OUTLINE_THICKNESS, outlineThickness);
    ReadInt(serializer, Keys::STYLE, style);
}
}

namespace LineInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && RenderingTypeLineBase::operator==(other)
           && NearlyEqual(length, other.length);
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    RenderingTypeBase::Serialize(serializer);
    SerializeStroke(serializer);
    serializer->Set(SerializeNames::RenderingTypeLineInfo::LENGTH, length);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    RenderingTypeBase::Deserialize(serializer);
    DeserializeStroke(serializer);
    Read(serializer, SerializeNames::RenderingTypeLineInfo::LENGTH, length);
}

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    // A line has no height to adjust in exchange, so the length alone changes: 0.25 with aspect
    // 0.5 becomes 0.5. A zero or negative aspect leaves it as it is, which also rules out a
    // division by zero.
    const double aspect = GetTransposeAspect(frame, transpose);
    if (aspect > 0)
        length /= aspect;
}

void RenderingType::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position)
{
    // ResizeImpl works on a width and a height. The length goes in as the width, and a local 0
    // stands in for the height, whose result is dropped; the thickness has to be copied back from
    // its unsigned local.
    double height = 0.0;
    auto size = static_cast<unsigned>(thickness);
    ResizeImpl(from, to, length, height, position, size);
    thickness = static_cast<std::int32_t>(size);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    // The same extent is a larger share of a narrower frame: 0.25 of 4000 is 1000, and after a
    // crop to 2000 it is 0.25 * 4000 / 2000 = 0.5. Multiplying first keeps the arithmetic in
    // double even with integer widths. A region without area is skipped, as its width could be
    // zero.
    if (HasArea(roi))
        length = length * frame.width / roi.width;
}
}

namespace ArrowInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    return LineInfoDetails::RenderingType::operator==(other) && headType == other.headType && tailType == other.tailType;
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    // The line's part writes the common settings, the stroke and the length, which leaves the two
    // end types to add.
    LineInfoDetails::RenderingType::Serialize(serializer);
    WriteInt(serializer, SerializeNames::RenderingTypeArrowInfo::ARROW_TYPE_HEAD, headType);
    WriteInt(serializer, SerializeNames::RenderingTypeArrowInfo::ARROW_TYPE_TAIL, tailType);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    LineInfoDetails::RenderingType::Deserialize(serializer);
    ReadInt(serializer, SerializeNames::RenderingTypeArrowInfo::ARROW_TYPE_HEAD, headType);
    ReadInt(serializer, SerializeNames::RenderingTypeArrowInfo::ARROW_TYPE_TAIL, tailType);
}
}

namespace ShapedArrowInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    return LineInfoDetails::RenderingType::operator==(other) && arrowShape == other.arrowShape;
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    LineInfoDetails::RenderingType::Serialize(serializer);
    WriteInt(serializer, SerializeNames::RenderingTypeArrowShapedInfo::ARROW_SHAPE, arrowShape);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    // The line's part reads from the same node, so ARROW_SHAPE must differ from the keys of the
    // line and its stroke.
    LineInfoDetails::RenderingType::Deserialize(serializer);
    ReadInt(serializer, SerializeNames::RenderingTypeArrowShapedInfo::ARROW_SHAPE, arrowShape);
}
}
}
