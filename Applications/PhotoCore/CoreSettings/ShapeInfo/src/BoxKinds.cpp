// Marker, balloon, ellipse and rectangle: boxes sized as fractions of the frame.

#include <Korvel/PhotoCore/ShapeKinds.h>

#include "ShapeSerializeHelpers.h"

namespace Korvel::PhotoCore
{
using namespace ShapeSerialize;

namespace
{
// Resizes a box whose stroke size does not matter (marker, balloon).
template <class Box>
void ResizeBoxWithoutStroke(Box& box, const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position)
{
    // ResizeImpl also scales a stroke size through its last argument. These kinds have none, so a
    // throwaway 0 goes in and the result is dropped; width, height and position are changed in
    // place.
    unsigned scratch = 0;
    IRenderingType::ResizeImpl(from, to, box.width, box.height, position, scratch);
}
}

namespace MarkerInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    // The bases are named because a plain == on two RenderingType objects would call this function
    // again without end.
    return RenderingTypeBase::operator==(other) && RectangleInfoDetailsBase::QuarterBox::operator==(other);
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    RenderingTypeBase::Serialize(serializer);
    SerializeBox(serializer);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    RenderingTypeBase::Deserialize(serializer);
    DeserializeBox(serializer);
}

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    // TransposeBox does not override the virtual Transpose, so this forward is what lets a call
    // through IRenderingType reach it.
    TransposeBox(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position)
{
    ResizeBoxWithoutStroke(*this, from, to, position);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    CropBox(frame, roi);
}
}

namespace BalloonInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    // Two balloons that are still unsized match in size, as both hold -1 by -1.
    return RenderingTypeBase::operator==(other) && RectangleInfoDetailsBase::UnsizedBox::operator==(other)
           && adjustSizeByText == other.adjustSizeByText;
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    RenderingTypeBase::Serialize(serializer);
    SerializeBox(serializer);
    serializer->Set(SerializeNames::RenderingTypeBalloonInfo::AJUST_SIZE_BY_TEXT, adjustSizeByText);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    RenderingTypeBase::Deserialize(serializer);
    DeserializeBox(serializer);
    Read(serializer, SerializeNames::RenderingTypeBalloonInfo::AJUST_SIZE_BY_TEXT, adjustSizeByText);
}

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    TransposeBox(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position)
{
    ResizeBoxWithoutStroke(*this, from, to, position);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    // adjustSizeByText is not consulted: the box is cropped the same way whether it is on or off.
    CropBox(frame, roi);
}
}

namespace EllipseInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    // Common settings, stroke and box must all match. A field added to the ellipse needs a place
    // here and in both serialising methods; the rectangle then picks it up, since its own versions
    // call these.
    return RenderingTypeBase::operator==(other) && RenderingTypeLineBase::operator==(other)
           && RectangleInfoDetailsBase::QuarterBox::operator==(other);
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    RenderingTypeBase::Serialize(serializer);
    SerializeStroke(serializer);
    SerializeBox(serializer);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    RenderingTypeBase::Deserialize(serializer);
    DeserializeStroke(serializer);
    DeserializeBox(serializer);
}

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    TransposeBox(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position)
{
    // ResizeImpl takes an unsigned size and changes it in place, so the signed thickness goes
    // through a local. Without the copy back the box would be resized while the stroke kept its
    // old thickness.
    auto size = static_cast<unsigned>(thickness);
    ResizeImpl(from, to, width, height, position, size);
    thickness = static_cast<std::int32_t>(size);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    // Thickness is a whole number and not a fraction of the frame, so a crop leaves it alone,
    // whereas Resize scales it.
    CropBox(frame, roi);
}
}

namespace RectangleInfoDetails
{
bool RenderingType::operator==(const RenderingType& other) const
{
    // The ellipse's comparison covers the common settings, the stroke and the box, which leaves
    // the radius to check, within NearlyEqual's tolerance.
    return EllipseInfoDetails::RenderingType::operator==(other) && NearlyEqual(radius, other.radius);
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    EllipseInfoDetails::RenderingType::Serialize(serializer);
    serializer->Set(SerializeNames::RenderingTypeRectangleInfo::RADIUS, radius);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    EllipseInfoDetails::RenderingType::Deserialize(serializer);
    Read(serializer, SerializeNames::RenderingTypeRectangleInfo::RADIUS, radius);
}
}
}
