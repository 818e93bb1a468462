#pragma once

// Painter settings of the marking brushes of background removal.

#include <Korvel/PhotoCore/SettingsPainter.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
// The part the four marking brushes share.
class SettingsPainterSelCommonRemoveBackground : public virtual SettingsPainter
{
public:
    static const std::string SMOOTH_BOUNDARY; // "removeBackgroundSmoothBoundary"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::int32_t smoothBoundary = 0;
};

class SettingsPainterSelBrushForegroundRemoveBackground : public virtual SettingsPainterSelCommonRemoveBackground
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelBrushForegroundRemoveBackground) // "typePaintSelBrushForeground"
};

class SettingsPainterSelBrushBackgroundRemoveBackground : public virtual SettingsPainterSelCommonRemoveBackground
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelBrushBackgroundRemoveBackground) // "typePaintSelBrushBackground"
};

class SettingsPainterSelBrushRefineRemoveBackground : public virtual SettingsPainterSelCommonRemoveBackground
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelBrushRefineRemoveBackground) // "typePaintSelBrushRefine"
};

class SettingsPainterSelEraserRemoveBackground : public virtual SettingsPainterSelCommonRemoveBackground
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelEraserRemoveBackground) // "typePaintSelEraserBackground"
};
}
