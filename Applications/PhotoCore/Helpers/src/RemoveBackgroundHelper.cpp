/*
 * Copies the position a background removal holds after its run back into the stored settings of
 * the step. PostprocessEffect looks up the stored entry by class, reads the effect's present
 * settings through CurrentSettings, and replaces the entry with an updated copy.
 */
#include <Korvel/PhotoCore/InputHelpers.h>

#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/Proc/IVarInputEffectVideo.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <typeinfo>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
// The settings an effect of any input kind holds now.
const Proc::Settings& CurrentSettings(const Proc::IEffect& effect)
{
    if (const auto* one = dynamic_cast<const Proc::IOneInputEffectVideo*>(&effect))
        return one->GetSettingsBase();
    if (const auto* two = dynamic_cast<const Proc::ITwoInputEffectVideo*>(&effect))
        return two->GetSettingsBase();
    if (const auto* var = dynamic_cast<const Proc::IVarInputEffectVideo*>(&effect))
        return var->GetSettingsBase();
    // An effect of none of the three kinds ends here with the exception a failed reference cast
    // would throw.
    throw std::bad_cast();
}
}

RemoveBackgroundHelper::RemoveBackgroundHelper(Core::PerformanceTimer& timer,
                                               const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ApplyEffectHelper(timer, undo, HelperSettings::APPLY_ALPHA_STOP)
{
}

void RemoveBackgroundHelper::PostprocessEffect(SettingsCore& core, const boost::intrusive_ptr<Proc::IEffect>& effect)
{
    const IEffectSettings::Ptr stored =
        IEffectSettings::Find(core.effects.effects, Proc::SettingsEffectRemoveBackground::CLASS_ID);
    // A step without such an entry has nothing to update, so the effect is not even inspected.
    if (!stored)
        return;
    const auto& settled = dynamic_cast<const Proc::SettingsEffectRemoveBackground&>(CurrentSettings(*effect));
    // Starts from the stored settings, not the effect's, so that nothing but the position changes.
    Proc::SettingsEffectRemoveBackground kept =
        dynamic_cast<const Proc::SettingsEffectRemoveBackground&>(stored->GetEffectSettings());
    kept.SetPositionX(settled.GetPositionX());
    kept.SetPositionY(settled.GetPositionY());
    stored->SetEffectSettings(kept);
}
}
