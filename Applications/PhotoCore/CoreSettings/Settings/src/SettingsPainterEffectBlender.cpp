/*
 * Adds a complete nested editing step and its mode name to the brush fields, so a blending painter
 * carries the settings it blends with.
 */
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>

namespace Korvel::PhotoCore
{
const std::string SettingsPainterEffectBlenderBase::CORE = "keySettingsCore";
const std::string SettingsPainterEffectBlenderBase::CORE_MODE = "keySettingsCoreMode";
const std::string SettingsPainterEffectBlenderWithBrush::CLASS_ID = "typePaintEffectBlenderWithBrush";
const std::string SettingsPainterEffectBlenderWithErase::CLASS_ID = "typePaintEffectBlenderWithErase";

void SettingsPainterEffectBlenderBase::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializeBrush(serializer);
    serializer->Set(CORE, core);
    serializer->Set(CORE_MODE, coreMode);
}

void SettingsPainterEffectBlenderBase::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializeBrush(serializer);
    serializer->Get(CORE, core);
    // The fallback is a new string and not the field, so a mode held earlier does not survive an
    // absent key.
    coreMode = serializer->Get(CORE_MODE, std::string());
}
}
