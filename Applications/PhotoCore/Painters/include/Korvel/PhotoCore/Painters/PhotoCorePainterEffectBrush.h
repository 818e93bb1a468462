#pragma once

// The effect brush: paints the selection mask like the indexed selection brush and, each time the
// engine hands it an effects package, applies the package to its working result, either over the
// whole image with the mask as second input or only in the brush's square around the last point.
// The result accumulates call by call; saving stores it as a new editing step.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>

#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <string>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterEffectBrush final : public PhotoCorePainterSelBrush
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterEffectBrush(const Initializer& initializer);

    // The flag plays no part. A single-effect package without effects does nothing.
    void PaintEffect(const EffectsSettings& settings, FrameNotifier notifier, bool flag) override;
    // Stores the working result, when there is one, as a new editing step; the painted mask is
    // not stored.
    void Save(bool force) override;

    // Applies the package to one frame (in place), the mask being its second input.
    class Applier
    {
    public:
        virtual void Apply(FramePtr& frame, const FramePtr& mask, SettingsCore& core, IPhotoCoreDrawer* drawer,
                           const boost::intrusive_ptr<Proc::IOneInputEffectVideo>& effect,
                           Core::PerformanceTimer& timer) const = 0;
        virtual ~Applier() = default;
    };

private:
    void PrepareCore(const EffectsSettings& settings);
    void PrepareSingleEffect(const EffectsSettings& settings);
    void ApplyToWholeImage(const Applier& applier);
    void ApplyInBrushSquare(const Applier& applier);
    // Converts the frame back to the format when an effect changed it.
    void RestoreFormat(FramePtr& frame, PixFmt format);

    boost::intrusive_ptr<const SettingsPainterEffectBrush> m_effectBrushSettings;
    SettingsCore m_core;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_effect;
    // The class of m_effect's settings: effects need not tell theirs.
    std::string m_effectClassId;
    FramePtr m_result;
};
}
