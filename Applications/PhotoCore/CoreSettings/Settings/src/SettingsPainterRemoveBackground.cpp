/*
 * Defines the class id strings of four background-removal selection painters, and writes and reads
 * a common part: the painter fields first, then the boundary smoothing value.
 */
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>

namespace Korvel::PhotoCore
{
const std::string SettingsPainterSelCommonRemoveBackground::SMOOTH_BOUNDARY = "removeBackgroundSmoothBoundary";
const std::string SettingsPainterSelBrushForegroundRemoveBackground::CLASS_ID = "typePaintSelBrushForeground";
const std::string SettingsPainterSelBrushBackgroundRemoveBackground::CLASS_ID = "typePaintSelBrushBackground";
const std::string SettingsPainterSelBrushRefineRemoveBackground::CLASS_ID = "typePaintSelBrushRefine";
const std::string SettingsPainterSelEraserRemoveBackground::CLASS_ID = "typePaintSelEraserBackground";

void SettingsPainterSelCommonRemoveBackground::Serialize(
    const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePainter(serializer);
    serializer->Set(SMOOTH_BOUNDARY, smoothBoundary);
}

void SettingsPainterSelCommonRemoveBackground::Deserialize(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePainter(serializer);
    // This value goes through the same serializer as the painter fields, so its key must stay
    // different from theirs.
    ReadPainterField(*serializer, SMOOTH_BOUNDARY, smoothBoundary);
}
}
