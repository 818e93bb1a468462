/*
 * Stores brush painters in layers: the painter fields come first, then the opacity, then what a
 * specific brush adds, such as clone offsets or a colour and eraser flag. Each layer calls the
 * helper of the layer beneath it, in the same order for writing and reading. A new brush field
 * needs a line in both directions of its layer.
 */
#include <Korvel/PhotoCore/SettingsPainterBrush.h>

namespace Korvel::PhotoCore
{
const std::string SettingsPainterSelBrushNonIndexed::OPACITY = "keySettingsPainterBrushOpacity";
const std::string SettingsPainterClone::CLASS_ID = "typePaintPaintClone";
const std::string SettingsPainterClone::OFFSET_X = "cloneOffsetX";
const std::string SettingsPainterClone::OFFSET_Y = "cloneOffsetY";
const std::string SettingsPainterSelSmooth::COLOR = "keyPainterSelSmoothColor";
const std::string SettingsPainterSelSmooth::IS_ERASER = "keyPainterSelSmoothIsEraser";
const std::string SettingsPainterColorBrush::CLASS_ID = "typePaintColorBrush";
const std::string SettingsPainterSelSmoothRemoveBackground::CLASS_ID = "typePaintSelSmoothRemoveBackground";

void SettingsPainterSelBrushNonIndexed::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializeBrush(serializer);
}

void SettingsPainterSelBrushNonIndexed::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializeBrush(serializer);
}

// The shared part for brushes: specific painters call this helper and not Serialize, then append
// their own keys.
void SettingsPainterSelBrushNonIndexed::SerializeBrush(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePainter(serializer);
    serializer->Set(OPACITY, opacity);
}

void SettingsPainterSelBrushNonIndexed::DeserializeBrush(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePainter(serializer);
    // The field is passed directly and no result is assigned, so the helper updates it in place.
    ReadPainterField(*serializer, OPACITY, opacity);
}

void SettingsPainterClone::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializeBrush(serializer);
    serializer->Set(OFFSET_X, offsetX);
    serializer->Set(OFFSET_Y, offsetY);
}

void SettingsPainterClone::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializeBrush(serializer);
    ReadPainterField(*serializer, OFFSET_X, offsetX);
    ReadPainterField(*serializer, OFFSET_Y, offsetY);
}

void SettingsPainterSelSmooth::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializeBrush(serializer);
    // Unsigned, so that the stored integer is never negative.
    serializer->Set(COLOR, color.bgra());
    serializer->Set(IS_ERASER, isEraser);
}

void SettingsPainterSelSmooth::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializeBrush(serializer);
    // Starts from the held colour in packed form, because ReadPainterField works on an integer and
    // not on a Color. Packing and unpacking must both use BGRA order; mixing in RGBA would
    // exchange red and blue.
    std::uint32_t packed = color.bgra();
    ReadPainterField(*serializer, COLOR, packed);
    color = Proc::Color::FromBGRA(packed);
    isEraser = serializer->Get(IS_ERASER, isEraser);
}
}
