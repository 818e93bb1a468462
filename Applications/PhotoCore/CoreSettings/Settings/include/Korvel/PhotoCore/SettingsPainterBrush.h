#pragma once

// Painter settings of the brushes that paint with an opacity: the clone stamp, the smoothing brush
// and the colour brush.

#include <Korvel/PhotoCore/SettingsPainter.h>
#include <Korvel/Proc/Color.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
// A brush with an opacity; only a part of concrete brushes.
class SettingsPainterSelBrushNonIndexed : public virtual SettingsPainter
{
public:
    static const std::string OPACITY; // "keySettingsPainterBrushOpacity"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::int32_t opacity = 100;

protected:
    // The painter part, then the opacity.
    void SerializeBrush(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const;
    void DeserializeBrush(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer);
};

class SettingsPainterClone : public virtual SettingsPainterSelBrushNonIndexed
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterClone) // "typePaintPaintClone"

public:
    static const std::string OFFSET_X; // "cloneOffsetX"
    static const std::string OFFSET_Y; // "cloneOffsetY"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
};

// A smoothing brush; only a part of the colour brush and of the background-removal smoothing.
class SettingsPainterSelSmooth : public SettingsPainterSelBrushNonIndexed
{
public:
    static const std::string COLOR;     // "keyPainterSelSmoothColor", stored as the unsigned bgra() value
    static const std::string IS_ERASER; // "keyPainterSelSmoothIsEraser"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    Proc::Color color{0, 0, 0, 255};
    bool isEraser = false;
};

class SettingsPainterColorBrush : public SettingsPainterSelSmooth
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterColorBrush) // "typePaintColorBrush"
};

class SettingsPainterSelSmoothRemoveBackground : public SettingsPainterSelSmooth
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelSmoothRemoveBackground) // "typePaintSelSmoothRemoveBackground"
};
}
