/*
 * Fits the second image of a blend to the first and, separately, puts the selection mask onto a
 * source frame. Prepare swaps the caller's pointer for a copy, and the helper has to outlive the
 * use of its converted mask.
 */
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/InputHelpers.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>

namespace Korvel::PhotoCore::Helpers
{
BlendHelper::BlendHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ApplyEffectHelper(timer, undo, static_cast<HelperSettings::ApplySettings>(0))
{
}

void BlendHelper::PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr, const SettingsCore&)
{
    // This replaces the inherited step rather than extending it. Both frames must be there: at()
    // throws std::out_of_range otherwise.
    Proc::SettingsColorspaceConverter converter({frames.at(0)->GetPixelFormat()}, true);
    converter.SetPadColor(0, 0, 0);
    CoreUtil::ApplyEffect(converter, frames.at(1), nullptr);
}

void BlendHelper::Prepare(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<Proc::IDataVideo>& mask)
{
    // The caller's frame may be a stored undo step: the mask goes onto a frame of our own.
    const auto& description = PixFmtDescription::Find(frame->GetPixelFormat());
    if (description.HasAlpha())
    {
        // Alpha is written into the pixels, hence the deep copy; the other path only attaches
        // planes, so a shared copy is enough there.
        frame = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), frame, mask, nullptr);
        return;
    }
    m_mask = mask;
    CoreUtil::ApplyEffect(Proc::SettingsEffectExtraAlphaExtractor(frame->GetPixelFormat()), m_mask, nullptr);
    frame = frame->Copy(Proc::IDataVideo::COPY_SHARED);
    frame->SetExtraPlane(0, static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0), mask);
    frame->SetExtraPlane(1, static_cast<const Proc::IDataVideo&>(*m_mask).GetPlane(0), m_mask);
}
}
