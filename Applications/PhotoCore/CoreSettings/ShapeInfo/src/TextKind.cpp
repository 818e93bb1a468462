/*
 * Compares, stores, loads and resizes the settings of text shapes. A text's box is held in pixels
 * and follows from its font, so resizing the frame scales the font size and then clears the box.
 * The turned-box calculation is left to ResizeImpl, which also corrects the angle in the position.
 */
#include <Korvel/PhotoCore/ShapeKinds.h>

#include "ShapeSerializeHelpers.h"

#include <cmath>

namespace Korvel::PhotoCore::TextInfoDetails
{
using namespace ShapeSerialize;

// Sizes held as floating-point values go through NearlyEqual; the text, font, colours and integer
// fields must match exactly. The box counts too, so a text whose width and height were cleared
// differs from the same text with a filled box.
bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && text == other.text && alignment == other.alignment
           && font == other.font && fontSize == other.fontSize && fontEffects == other.fontEffects
           && NearlyEqual(outlineSize, other.outlineSize) && NearlyEqual(borderSize, other.borderSize)
           && borderColor == other.borderColor && borderOpacity == other.borderOpacity
           && backgroundColor == other.backgroundColor && backgroundOpacity == other.backgroundOpacity
           && NearlyEqual(width, other.width) && NearlyEqual(height, other.height);
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::RenderingTypeTextInfo;
    RenderingTypeBase::Serialize(serializer);
    serializer->Set(Keys::TEXT, text);
    WriteInt(serializer, Keys::TEXT_ALIGNMENT, alignment);
    serializer->Set(Keys::FONT, font);
    WriteInt(serializer, Keys::FONT_SIZE, fontSize);
    WriteInt(serializer, Keys::FONT_EFFECTS, fontEffects);
    serializer->Set(Keys::OUTLINE_SIZE, outlineSize);
    serializer->Set(Keys::BORDER_SIZE, borderSize);
    WriteColor(serializer, Keys::BORDER_COLOR, borderColor);
    WriteInt(serializer, Keys::BORDER_OPACITY, borderOpacity);
    WriteColor(serializer, Keys::BACKGROUND_COLOR, backgroundColor);
    WriteInt(serializer, Keys::BACKGROUND_OPACITY, backgroundOpacity);
    // The box uses the keys of RenderingTypeBase, which does not write them itself, so they are
    // stored once.
    serializer->Set(SerializeNames::RenderingTypeBase::WIDTH, width);
    serializer->Set(SerializeNames::RenderingTypeBase::HEIGHT, height);
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::RenderingTypeTextInfo;
    RenderingTypeBase::Deserialize(serializer);
    Read(serializer, Keys::TEXT, text);
    ReadInt(serializer, Keys::TEXT_ALIGNMENT, alignment);
    Read(serializer, Keys::FONT, font);
    ReadInt(serializer, Keys::FONT_SIZE, fontSize);
    ReadInt(serializer, Keys::FONT_EFFECTS, fontEffects);
    Read(serializer, Keys::OUTLINE_SIZE, outlineSize);
    Read(serializer, Keys::BORDER_SIZE, borderSize);
    ReadColor(serializer, Keys::BORDER_COLOR, borderColor);
    ReadInt(serializer, Keys::BORDER_OPACITY, borderOpacity);
    ReadColor(serializer, Keys::BACKGROUND_COLOR, backgroundColor);
    ReadInt(serializer, Keys::BACKGROUND_OPACITY, backgroundOpacity);
    Read(serializer, SerializeNames::RenderingTypeBase::WIDTH, width);
    Read(serializer, SerializeNames::RenderingTypeBase::HEIGHT, height);
}

void RenderingType::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position)
{
    // Lower limit for the result: a size of 19 on a frame halved in both directions would be 9.5
    // and becomes 10.
    constexpr int smallestFont = 10;
    if (!HasArea(from) || !HasArea(to))
        return;
    const double fromWidth = from.width;
    const double widthFraction = width / fromWidth;
    double newFraction = widthFraction;
    // Only the new width is wanted. A height of zero makes ResizeImpl follow the width edge, and
    // the height and size it hands back are dropped.
    double droppedHeight = 0.0;
    auto droppedSize = static_cast<unsigned>(fontSize);
    ResizeImpl(from, to, newFraction, droppedHeight, position, droppedSize);

    // The old size is multiplied by new pixel width over old pixel width. Size 40 with a 200 pixel
    // box, on an upright text going from a 400 to an 800 pixel square frame, keeps the fraction
    // 0.5 and gives 40 / 200 * 0.5 * 800 = 80. Fractions of a size are cut off, so 12.5 becomes
    // 12.
    const double scaled = fontSize / (fromWidth * widthFraction) * newFraction * to.width;
    // No width gives no ratio; a ratio that is not a number, or too large for the field, as well.
    if (width == 0.0 || !(scaled >= smallestFont) || scaled > 2147483647.0)
        fontSize = scaled > 2147483647.0 && width != 0.0 ? 2147483647 : smallestFont;
    else
        fontSize = static_cast<std::int32_t>(std::trunc(scaled));
    // The old box no longer fits the new font. It is cleared last because the width is still
    // needed above, and it must be filled again before another Resize, since a zero width gives
    // the smallest font.
    width = 0.0;
    height = 0.0;
}
}
