#pragma once

// The settings of one editing step: pass-through resolution, optional background and the effects
// of the step with their package.

#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/StatisticSettings.h>
#include <Korvel/PhotoCore/ToolsId.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/RefCount.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
class PassThroughSettings : public RefCounted<IRefCountable>, public virtual PhotoUtil::ISerializable
{
public:
    using Ptr = boost::intrusive_ptr<PassThroughSettings>;

    static const std::string KEY_RESOLUTION; // "keyPassThroughResolution"

    PassThroughSettings() = default;
    PassThroughSettings(const PassThroughSettings&) = default;
    PassThroughSettings& operator=(const PassThroughSettings&) = default;

    Ptr Clone() const { return Ptr(new PassThroughSettings(*this)); }
    // Sets the EXIF resolution pair and its unit (pixels per inch) when the resolution is above
    // 0.00001.
    void FillMetadataSettings(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata) const;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    // Pixels per inch; -1 means not set.
    double resolution = -1.0;
};

class BackgroundSettings : public RefCounted<IRefCountable>, public virtual PhotoUtil::ISerializable
{
public:
    using Ptr = boost::intrusive_ptr<BackgroundSettings>;

    static const std::string KEY_FILE_NAME; // "keyBackgroundFileName"
    static const std::string KEY_COLOR;     // "keyBackgroundColor"

    BackgroundSettings() = default;
    BackgroundSettings(const BackgroundSettings&) = default;

    Ptr Clone() const { return Ptr(new BackgroundSettings(*this)); }
    // File name and colour; the limits are not compared.
    bool operator==(const BackgroundSettings& other) const;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::string fileName;
    Proc::Color color = Proc::Color::Transparent();
    // Not serialised: a loaded image larger than the limit is resized to it.
    bool limit = false;
    std::uint32_t limitWidth = 0;
    std::uint32_t limitHeight = 0;
};

class EffectsSettingsPackage : public ToolsId, public virtual PhotoUtil::ISerializable
{
public:
    static const std::string KEY_NAME;         // "keyEffectSettingsPackageName"
    static const std::string KEY_INDEX;        // "keyEffectSettingsPackageIndex"
    static const std::string KEY_PRESET_NAME;  // "keyEffectSettingsPackagePresetName"
    static const std::string KEY_DRAWING_TOOL; // "keyEffectSettingsPackageDrawingTool"
    static const std::string KEY_EFFECT_INDEX; // "keyEffectSettingsEffectIndex"
    static const std::string KEY_BLEND_SOURCE; // "keyEffectSettingsBlendSource"

    EffectsSettingsPackage();
    EffectsSettingsPackage(const EffectsSettingsPackage&) = default;
    EffectsSettingsPackage& operator=(const EffectsSettingsPackage&) = default;
    ~EffectsSettingsPackage() override = default;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::string name;
    std::uint32_t packageIndex = 0xFFFFFFFFu;
    std::string presetName;
    std::string drawingToolName;
    std::uint32_t effectIndex = 0xFFFFFFFFu;
    std::int32_t blendSource = 0;
};

// The effects of one step. Copies never share an effect object.
class EffectsSettings : public RefCounted<IRefCountable>, public virtual PhotoUtil::ISerializable
{
public:
    static const std::string KEY_PACKAGE; // "tagEffectSettingsPackage"

    EffectsSettings();
    // A clone of the effect; a null handle leaves the list empty.
    explicit EffectsSettings(const IEffectSettings::ConstPtr& effect);
    EffectsSettings(const EffectsSettings& other);
    EffectsSettings& operator=(const EffectsSettings& other);
    ~EffectsSettings() override = default;

    // Package name, preset name and index, then the effects pairwise; nothing else.
    virtual bool operator==(const EffectsSettings& other) const;
    bool operator!=(const EffectsSettings& other) const { return !(*this == other); }

    IEffectSettings::ConstList EffectsConst() const;
    void SetEffectsConst(const IEffectSettings::ConstList& effects);
    // The package is the reset package.
    bool IsReset() const;
    // The reset package without a selected tool.
    bool IsResetAll() const;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    EffectsSettingsPackage package;
    IEffectSettings::List effects;
    StatisticSettings statisticSettings;
    // The engine waits for the step's thread to finish.
    bool wait = true;
};

class SettingsCore : public virtual PhotoUtil::ISerializable
{
public:
    static const std::string TAG_PASS_THROUGH; // "tagPassThroughSettings"
    static const std::string TAG_EFFECTS;      // "tagEffectSettings"
    static const std::string TAG_BACKGROUND;   // "tagBackgroundSettings"

    SettingsCore();
    // Shares the effect; a null handle leaves the list empty (lists hold no null elements).
    explicit SettingsCore(const IEffectSettings::Ptr& effect);
    // A clone of the effect; a null handle throws std::invalid_argument.
    explicit SettingsCore(const IEffectSettings::ConstPtr& effect);
    // The background is cloned, the effects deep-copied.
    SettingsCore(const SettingsCore& other);
    SettingsCore& operator=(const SettingsCore& other);
    ~SettingsCore() override = default;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // A document without a background keeps the background held.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    PassThroughSettings passThrough;
    BackgroundSettings::Ptr background;
    EffectsSettings effects;
};
}
