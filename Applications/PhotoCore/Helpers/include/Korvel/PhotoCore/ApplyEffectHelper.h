#pragma once

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/HelperSettings.h>

#include <cstdint>

namespace Korvel::PhotoCore::Helpers
{
// The common helper: writes its apply settings into the effect's helper settings, keeps the alpha
// plane aside (unless APPLY_ALPHA_STOP), shrinks a frame larger than the effect's maximum size by
// halving each side until it fits, and afterwards brings the result back to the full size and puts
// the alpha back.
class ApplyEffectHelper : public AlphaHelper
{
public:
    // APPLY_WITH_MASK | APPLY_ALPHA_STOP.
    static const HelperSettings::ApplySettings s_applyWithMask_alphaStop;

    ApplyEffectHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                      HelperSettings::ApplySettings settings);

    void PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                       SettingsCore& core) const override;
    void PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                       const SettingsCore& core) override;
    void Postprocess(boost::intrusive_ptr<Proc::IDataVideo>& result) override;

    HelperSettings::ApplySettings GetApplySettings() const { return m_applySettings; }

protected:
    // Shrinks the frame in place when it exceeds the maximum size; true when it did.
    bool ShrinkToLimit(boost::intrusive_ptr<Proc::IDataVideo>& frame, std::uint32_t maxWidth,
                       std::uint32_t maxHeight);

    const HelperSettings::ApplySettings m_applySettings;
    std::uint32_t m_fullWidth = 0;
    std::uint32_t m_fullHeight = 0;
    std::uint32_t m_aspectX = 0;
    std::uint32_t m_aspectY = 0;
};

// The helper of two-input effects: the second input defaults to the current selection mask, and
// is brought to the size the first input runs at.
class TwoInputEffectHelper : public ApplyEffectHelper
{
public:
    using ApplyEffectHelper::ApplyEffectHelper;

    void PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                       const SettingsCore& core) override;
};
}
