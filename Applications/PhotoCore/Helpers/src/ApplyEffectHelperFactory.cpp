/*
 * Chooses the helper that works around an effect run from the effect's class id. Create looks the
 * name up in a table of makers and passes its own timer and undo object to the one it finds; a
 * name without an entry gets the plain ApplyEffectHelper. The table is shared by all factories,
 * but each call makes a new helper, so no state of one run reaches the next.
 */
#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/ApplyEffectHelper.h>
#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/GeometryHelpers.h>
#include <Korvel/PhotoCore/InputHelpers.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectEmpty.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <functional>
#include <utility>
#include <vector>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
using ApplyBitsValue = HelperSettings::ApplySettings;
using HelperMaker = std::function<IApplyEffectHelper*(Core::PerformanceTimer&, const boost::intrusive_ptr<IPhotoCoreUndo>&)>;

// Takes no apply settings. The table uses it twice, for the key that names the alpha helper
// directly and for the empty effect.
HelperMaker AlphaHelperMaker()
{
    return [](Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo) {
        return new AlphaHelper(timer, undo);
    };
}

// A helper that chooses its own apply settings.
template <class Helper>
HelperMaker OwnHelper()
{
    // The helper must be constructible from the timer and the undo object alone; its constructor
    // hands the settings to its base, as CropHelper does.
    return [](Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo) {
        return new Helper(timer, undo);
    };
}

// The settings are captured by value, so every helper made from a table entry starts with the bits
// written there.
template <class Helper>
HelperMaker HelperWith(ApplyBitsValue settings)
{
    return [settings](Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo) {
        return new Helper(timer, undo, settings);
    };
}

// The keys in the order they are compared; the first match decides.
const std::vector<std::pair<std::string, HelperMaker>>& HelperTable()
{
    // Built on the first call, in a thread-safe way. As a global it could be built before the
    // class ids defined in other source files, and would then copy keys that are not yet
    // initialised.
    static const std::vector<std::pair<std::string, HelperMaker>> table{
        {IApplyEffectHelper::ALPHA_HELPER, AlphaHelperMaker()},
        {Proc::SettingsEffectTranspose::CLASS_ID, OwnHelper<TransposeHelper>()},
        {Proc::SettingsEffectRotate::CLASS_ID, HelperWith<ShapeCropHelper>(ApplyEffectHelper::s_applyWithMask_alphaStop)},
        {Proc::SettingsEffectFlip::CLASS_ID, HelperWith<ApplyEffectHelper>(ApplyEffectHelper::s_applyWithMask_alphaStop)},
        {Proc::SettingsResizer::CLASS_ID, OwnHelper<ResizeHelper>()},
        {Proc::SettingsEffectCrop::CLASS_ID, OwnHelper<CropHelper>()},
        {Proc::SettingsEffectImageBlender::CLASS_ID, OwnHelper<BlendHelper>()},
        {Proc::SettingsEffectGrabCut::CLASS_ID, OwnHelper<GrabCutHelper>()},
        {Proc::SettingsEffectRemoveBackground::CLASS_ID, OwnHelper<RemoveBackgroundHelper>()},
        {Proc::SettingsEffectEmpty::CLASS_ID, AlphaHelperMaker()},
        {Proc::SettingsColorspaceConverter::CLASS_ID,
         HelperWith<ApplyEffectHelper>(ApplyEffectHelper::s_applyWithMask_alphaStop)},
        {Proc::SettingsEffectAlphaExtractor::CLASS_ID, HelperWith<ApplyEffectHelper>(HelperSettings::APPLY_ALPHA_STOP)},
    };
    return table;
}
}

ApplyEffectHelperFactory::ApplyEffectHelperFactory(Core::PerformanceTimer& timer,
                                                   const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : m_timer(timer), m_undo(undo)
{
}

boost::intrusive_ptr<IApplyEffectHelper> ApplyEffectHelperFactory::Create(const std::string& name) const
{
    // The new object goes straight into an intrusive_ptr, which takes the first reference;
    // releasing the last one deletes the helper. A second entry with the same key further down the
    // table would never be reached.
    for (const auto& [key, make] : HelperTable())
        if (key == name)
            return boost::intrusive_ptr<IApplyEffectHelper>(make(m_timer, m_undo));
    // An effect without an entry is no error: it runs with the current mask and the ordinary
    // preparation, including the shrink to the size limits.
    return new ApplyEffectHelper(m_timer, m_undo, HelperSettings::APPLY_CURRENT_MASK);
}
}
