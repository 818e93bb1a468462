#pragma once

// Painter settings of the effect brush and of the effects-package painters.

#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/SettingsPainter.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/Proc/CropInfo.h>

#include <cstdint>
#include <map>
#include <string>

namespace Korvel::PhotoCore
{
class SettingsPainterEffectBrush : public virtual SettingsPainter
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterEffectBrush) // "typePaintEffectBrush"

public:
    static const std::string PACKAGE_NAME;  // "keyPainterEffectBrushPackageName"
    static const std::string PRESET_NAME;   // "keyPainterEffectBrushPackagePresetName"
    static const std::string PACKAGE_INDEX; // "keyPainterEffectBrushPackageIndex"
    static const std::string APPLY_LOCAL;   // "keyPainterEffectBrushApplyLocal", read but never written
    static const std::string SINGLE_EFFECT; // "keyPainterEffectBrushSingleEffect"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::string packageName;
    std::string presetName;
    // All bits set: no package.
    std::uint32_t packageIndex = 0xFFFFFFFFu;
    bool applyLocal = false;
    bool singleEffect = false;
};

// The part every effects-package painter has; only a part of concrete painters.
class SettingsPainterEffectsPackage : public virtual SettingsPainter
{
public:
    static const std::string PACKAGE_NAME;    // "keyPainterSettingsPackageName"
    static const std::string PRESET_NAME;     // "keyPainterSettingsPackagePresetName"
    static const std::string RESTORE_ALPHA;   // "keyPainterSettingsPackageRestoreAlpha"
    static const std::string INVERT_FRAMES;   // "keyPainterSettingsPackageInvertFrames"
    static const std::string PRIORITIES;      // "keyPainterSettingsPackagePrioritiesCollection"
    static const std::string EFFECT_NAME;     // "keyPainterSettingsPackageEffectName"
    static const std::string EFFECT_PRIORITY; // "keyPainterSettingsPackageEffectPriority"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Reading empties the priorities, also when the body has none.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::string packageName;
    std::string presetName;
    bool restoreAlpha = false;
    bool invertFrames = false;
    // Not written. Set: the painter does not take over the effect index of an editing step that
    // holds the same package, once.
    bool skipOnce = false;
    // Effect name to priority, written in name order.
    std::map<std::string, std::int32_t> priorities;
    // Not written. The part of the frame the painter works on; all zeros: the whole frame.
    Proc::CropInfo region{0, 0, 0, 0};

protected:
    void SerializePackage(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const;
    void DeserializePackage(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer);
};

class SettingsPainterEffectsPackageOneInput : public virtual SettingsPainterEffectsPackage
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterEffectsPackageOneInput) // "typePaintEffectsPackage"
};

class SettingsPainterEffectsPackageTwoInput : public virtual SettingsPainterEffectsPackage
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterEffectsPackageTwoInput) // "typePaintEffectsPackageTwoInput"
};

class SettingsPainterEffectsPackageBlendSource : public virtual SettingsPainterEffectsPackage
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterEffectsPackageBlendSource) // "typePaintEffectsPackageBlendSource"

public:
    static const std::string MASK_MODE; // "keyPainterSettingsBlendSourceMaskMode"
    static const std::string VALUE;     // "keyPainterSettingsBlendSourceValue"

    static ISettingsPainter::Ptr Create() { return CreateBase(); }

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::int32_t maskMode = 0;
    std::int32_t value = 0;
};

// An effects package painted with a brush; only a part of concrete painters. Clones share the
// initial and default settings: reading replaces those objects and never changes them in place.
class SettingsPainterEffectsPackageWithBrush : public virtual SettingsPainterEffectsPackage
{
public:
    static const std::string INITIAL_SETTINGS; // "keyPainterPackageBrushInitialSettings"
    static const std::string DEFAULT_NAME;     // "keyPainterPackageBrushDefaultName"
    static const std::string DEFAULT_SETTINGS; // "keyPainterPackageBrushDefaultSetting"

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    boost::intrusive_ptr<EffectsPackageWithBrushSettings> initialSettings;
    // A non-empty default name comes with default settings.
    std::string defaultName;
    IEffectSettings::Ptr defaultSettings;

protected:
    // A default name without settings is not written (an error is logged). Reading a default
    // name whose settings the body lacks keeps the name and settings held.
    void SerializePackageWithBrush(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const;
    void DeserializePackageWithBrush(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer);
};

class SettingsPainterOneInputEffectBrush : public virtual SettingsPainterEffectsPackageWithBrush,
                                           public virtual SettingsPainterSelBrushNonIndexed
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterOneInputEffectBrush) // "typePaintEffectsPackageBrush"

public:
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};

// Has no opacity.
class SettingsPainterOneInputEffectEraser : public virtual SettingsPainterEffectsPackageWithBrush
{
    KORVEL_SETTINGS_PAINTER_CLASS(SettingsPainterOneInputEffectEraser) // "typePaintEffectsPackageEraserBrush"
};
}
