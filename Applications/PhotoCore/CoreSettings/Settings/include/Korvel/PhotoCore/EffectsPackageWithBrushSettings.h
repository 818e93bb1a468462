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
// change of them invalidates (background, foreground, mask, and one more). The results belong to
// one editing step and the frame it had when they were made: the key.
class CacheEffectsPackageWithBrush : public ICacheInfo
{
public:
    enum Result : std::size_t
    {
        BACKGROUND = 0,
        FOREGROUND = 1,
        ALPHA = 2,
        EXTENDED_ALPHA = 3,
    };

    SettingsEffectMaskBlender& GetCachedSettings() override { return cachedSettings; }

    // The cache was made for this step and this frame of it (same pixels, same shape).
    bool IsFor(std::uint32_t stepIndex, const boost::intrusive_ptr<Proc::IDataVideo>& frame) const;
    // Forgets every result and the settings, and keeps the key of the step and frame.
    void ResetFor(std::uint32_t stepIndex, const boost::intrusive_ptr<Proc::IDataVideo>& frame);

    std::array<boost::intrusive_ptr<Proc::IDataVideo>, 4> cachedResults;
    SettingsEffectMaskBlender cachedSettings;

private:
    std::uint32_t m_keyIndex = 0xFFFFFFFFu;
    // Held, so that its pixels stay where they are while the key names them.
    boost::intrusive_ptr<Proc::IDataVideo> m_keyFrame;
    const std::uint8_t* m_keyPixels = nullptr;
};
}
