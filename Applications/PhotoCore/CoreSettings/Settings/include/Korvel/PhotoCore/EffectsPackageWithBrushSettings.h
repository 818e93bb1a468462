#pragma once

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>
#include <Korvel/Proc/SettingsT.h>

#include <array>
#include <cstdint>

namespace Korvel::PhotoCore
{
// Two effect lists blended through a shape mask: the foreground list inside the mask, the
// background list outside. Copies share the list elements, which are never changed.
class SettingsEffectMaskBlender : public Proc::SettingsT<SettingsEffectMaskBlender>
{
public:
    static const std::string CLASS_ID; // "EffectsPackageOneInputWithBrush"

    // Mask levels 0 inside and 255 outside.
    SettingsEffectMaskBlender();

    IEffectSettings::List foregroundEffects;
    IEffectSettings::List backgroundEffects;
    std::int32_t optimization = 0;
    Proc::SettingsEffectShapeMask mask;
    bool useExternalMask = false;

    bool operator==(const SettingsEffectMaskBlender& other) const;
    bool IsAlphaEqual(const SettingsEffectMaskBlender& other) const;
    bool IsBgEffectsEqual(const SettingsEffectMaskBlender& other) const;
    bool IsFgEffectsEqual(const SettingsEffectMaskBlender& other) const;

    void SetEffectsImpl(const IEffectSettings::List& list, bool background);
    // Replaces the first element of the chosen list with the same processing class id, else puts
    // the effect first.
    void SetEffectImpl(const IEffectSettings::Ptr& effect, bool background);
    // Removes the first element with the processing class id; false when none has it.
    bool EraseEffectImpl(const std::string& classId, bool background);
    // The mask covers the whole frame and both lists are empty.
    bool IsEmpty() const;
};

class EffectsPackageWithBrushSettings
    : public EffectSettingsOneInput<SettingsEffectMaskBlender, EffectsPackageWithBrushSettings>
{
public:
    static const std::string KEY_MASK;                // "MASK"
    static const std::string KEY_USE_EXTERNAL_MASK;   // "USE_EXTERNAL_MASK"
    static const std::string KEY_OPTIMIZATION;        // "OPTIMIZATION"
    static const std::string KEY_FOREGROUND_EFFECTS;  // "FOREGROUND_EFFECTS"
    static const std::string KEY_BACKGROUND_EFFECTS;  // "BACKGROUND_EFFECTS"

    using EffectSettingsOneInput::EffectSettingsOneInput;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};

// What a painter keeps between two paintings.
class ICacheInfo
{
public:
    virtual Proc::Settings& GetCachedSettings() = 0;
    virtual ~ICacheInfo() = default;
};

// The brush-package painter's cache: the settings it last painted with and the results that a
// change of them invalidates (background, foreground, mask, and one more).
class CacheEffectsPackageWithBrush : public ICacheInfo
{
public:
    SettingsEffectMaskBlender& GetCachedSettings() override { return cachedSettings; }

    std::array<boost::intrusive_ptr<Proc::IDataVideo>, 4> cachedResults;
    SettingsEffectMaskBlender cachedSettings;
};
}
