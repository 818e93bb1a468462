/*
 * Runs an image effect on a list of frames and leaves the result in element 0. ApplyEffect either
 * runs the one implementation named in the settings or tries those listed by the factory in turn
 * until one succeeds. Each try goes through RunImplementation, which creates the effect for the
 * input kind and lets RunConfigured set it up and time it. The optional output effect then works
 * on the result, and the optional helper comes last.
 */
#include <Korvel/PhotoCore/EffectApplier.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/IVarInputEffectVideo.h>

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <exception>
#include <string>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
using AppliedFrames = IPhotoCoreDrawer::IDataVideoList;

// Configures the effect, lets the helper prepare the frames, then processes them with `process`
// under the timer; returns the effect for the helper's PostprocessEffect.
template <class Effect, class Process>
SP<Proc::IEffect> RunConfigured(const SP<Effect>& effect, AppliedFrames& frames, const IEffectSettings::ConstPtr& settings,
                      SettingsCore& core, const SP<Helpers::IApplyEffectHelper>& helper,
                      const SP<Core::IProgressController>& progress, Core::PerformanceTimer& timer,
                      const Process& process)
{
    // Settings and progress controller are in place before the helper prepares the frames, and
    // processing comes after both.
    effect->SetSettings(settings->GetEffectSettings());
    effect->SetProgressController(progress);
    if (helper)
        helper->PrepareFrames(frames, settings, core);
    // Started after PrepareFrames and ended on return, so the timer covers neither the preparation
    // nor the output effect and postprocessing.
    Details::TimerScope timing(&timer);
    process(*effect);
    return effect;
}

// Creates the effect of the settings' input kind and runs it on the frames; the output effect
// and the helper see the result.
void RunImplementation(AppliedFrames& frames, const IEffectSettings::ConstPtr& settings, SettingsCore& core,
                       const std::string& implName, const SP<Helpers::IApplyEffectHelper>& helper,
                       const SP<Core::IProgressController>& progress, Core::PerformanceTimer& timer,
                       const SP<Proc::IOneInputEffectVideo>& outputEffect)
{
    const auto factory = Core::CoreManager::Instance()->GetEffectFactory();
    const std::string& classId = settings->GetEffectSettings().GetClassId();
    SP<Proc::IEffect> effect;
    switch (settings->GetInputType())
    {
    case IEffectSettings::INPUT_VAR:
        effect = RunConfigured(factory->CreateVarInputEffectVideo(classId, implName, nullptr), frames, settings, core, helper,
                     progress, timer, [&frames](Proc::IVarInputEffectVideo& var) {
                         auto result = var.Process(frames);
                         // This kind returns its result as a separate frame, so it has to be put
                         // into slot 0, where the later steps look for it. The other two kinds are
                         // handed slot 0 itself.
                         frames.at(0) = result;
                     });
        break;
    case IEffectSettings::INPUT_TWO:
        effect = RunConfigured(factory->CreateTwoInputEffectVideo(classId, implName, nullptr), frames, settings, core, helper,
                     progress, timer, [&frames](Proc::ITwoInputEffectVideo& two) {
                         // With a single frame in the list the second input is null.
                         two.Process(frames.at(0), frames.size() > 1 ? frames[1] : nullptr);
                     });
        break;
    default:
        effect = RunConfigured(factory->CreateOneInputEffectVideo(classId, implName, nullptr), frames, settings, core, helper,
                     progress, timer, [&frames](Proc::IOneInputEffectVideo& one) { one.Process(frames.at(0)); });
        break;
    }
    if (outputEffect)
        outputEffect->Process(frames.at(0));
    if (helper)
        helper->PostprocessEffect(core, effect);
}

// The cases must match the switch in RunImplementation; otherwise a name listed for one input kind
// would be used to create an effect of another.
std::vector<std::string> ImplementationsOf(const Proc::IEffectFactory& factory, int inputType,
                                           const std::string& classId)
{
    switch (inputType)
    {
    case IEffectSettings::INPUT_VAR:
        return factory.GetVarInputImpls(classId);
    case IEffectSettings::INPUT_TWO:
        return factory.GetTwoInputImpls(classId);
    default:
        return factory.GetOneInputImpls(classId);
    }
}

// A list whose element 0 is a deep copy, so that a failing try leaves the caller's frame as it was.
AppliedFrames WithOwnFirstFrame(const AppliedFrames& frames)
{
    // This copies pointers only, so elements after the first are still shared with the caller.
    AppliedFrames copy = frames;
    if (!copy.empty() && copy[0])
        copy[0] = copy[0]->Copy(Proc::IDataVideo::COPY_DEEP);
    return copy;
}
}

void ApplyEffect(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings, SettingsCore& core,
                 const SP<Helpers::IApplyEffectHelper>& helper, const SP<Core::IProgressController>& progress,
                 Core::PerformanceTimer& timer, const SP<Proc::IOneInputEffectVideo>& outputEffect)
{
    // A named implementation works directly on the caller's frames, with no copy and no fallback:
    // its exception goes straight to the caller.
    if (settings->GetImplName() != Proc::ImplNames::DEFAULT)
    {
        RunImplementation(frames, settings, core, settings->GetImplName(), helper, progress, timer, outputEffect);
        return;
    }

    const auto factory = Core::CoreManager::Instance()->GetEffectFactory();
    const std::string& classId = settings->GetEffectSettings().GetClassId();
    const std::vector<std::string> names = ImplementationsOf(*factory, settings->GetInputType(), classId);
    if (names.empty())
        boost::throw_exception(Korvel::AddStack(Proc::EffectException("Cannot find any effect implementation for"
                                                                      + classId)),
                               BOOST_CURRENT_LOCATION);

    std::exception_ptr firstFailure;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // The last candidate needs no spare frame, as nothing is tried after it. With three names
        // the first two work on copies and the third on the caller's frames; with one name no copy
        // is made.
        const bool last = i + 1 == names.size();
        AppliedFrames attempt = last ? AppliedFrames() : WithOwnFirstFrame(frames);
        AppliedFrames& target = last ? frames : attempt;
        try
        {
            // The helper and the output effect are part of the try, so a failure in either also
            // moves on to the next name, and the helper's preparation runs again for each one.
            RunImplementation(target, settings, core, names[i], helper, progress, timer, outputEffect);
            // The caller's list now points to the copied frame, so a pointer to the old first
            // frame held elsewhere does not show the effect.
            if (!last)
                frames = std::move(attempt);
            return;
        }
        catch (const Korvel::Exception& e)
        {
            LOG(WARNING) << e.what() << "\n" << Korvel::GetDescription(e);
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
        catch (const std::exception& e)
        {
            LOG(WARNING) << e.what();
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    // Reached only when each name has failed. The list was not empty, so a failure is stored, and
    // the one reported is that of the first name tried.
    std::rethrow_exception(firstFailure);
}
}
