#pragma once

// Painter settings of the effect blenders, which paint an editing step in or out with a brush.

#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/SettingsPainter.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>

#include <string>

namespace Korvel::PhotoCore
{
// Only a part of the two blenders.
class SettingsPainterEffectBlenderBase : public virtual SettingsPainterSelBrushNonIndexed
{
public:
    static const std::string CORE;      // "keySettingsCore"
    static const std::string CORE_MODE; // "keySettingsCoreMode"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // A body without a core mode empties it; one without core settings keeps those held.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    // Copies clone the polymorphic members of the editing step.
    SettingsCore core;
    std::string coreMode;
};

class SettingsPainterEffectBlenderWithBrush : public virtual SettingsPainterEffectBlenderBase
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterEffectBlenderWithBrush) // "typePaintEffectBlenderWithBrush"
};

class SettingsPainterEffectBlenderWithErase : public virtual SettingsPainterEffectBlenderBase
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterEffectBlenderWithErase) // "typePaintEffectBlenderWithErase"
};
}
