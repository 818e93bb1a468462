#pragma once

// Painter settings of the selection tools: brush, eraser, lasso, polygon and magic wand. They
// write only the part every painter settings object has.

#include <Korvel/PhotoCore/SettingsPainter.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
class SettingsPainterSelBrush : public virtual SettingsPainter
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelBrush) // "typePaintSelBrush"
};

class SettingsPainterSelEraser : public virtual SettingsPainter
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelEraser) // "typePaintSelEraser"
};

class SettingsPainterSelLasso : public virtual SettingsPainter
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelLasso) // "typePaintSelLasso"
};

class SettingsPainterSelPolygon : public virtual SettingsPainter
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelPolygon) // "typePaintSelPolygon"
};

// The magic wand. Its own fields live only as long as the object: they are never written.
class SettingsPainterSelWand : public virtual SettingsPainter
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterSelWand) // "typePaintSelWand"

public:
    // Copied into the flood fill that the painter runs.
    std::int32_t floodFillParameter = 4;
    // Applied to the filled region when both its operation and its size are non-zero.
    Proc::SettingsEffectMorphology morphology{Proc::SettingsEffectMorphology::OPERATION_NONE, 1};
    // Non-zero: the painter removes holes from its selection when it saves.
    std::int32_t removeHoles = 0;
};
}
