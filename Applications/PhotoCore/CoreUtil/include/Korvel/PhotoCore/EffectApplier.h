#pragma once

// Runs one effect, described by photo-core effect settings, on a list of frames in place through
// the media framework's effect factory. When the settings name no implementation, every
// implementation registered for the class id is tried in turn on the caller's frames: a try that
// fails leaves nothing behind for the next one (each try but the last works on its own deep copy
// of element 0), and when all fail the first failure is rethrown after one warning per try.

#include <Korvel/PhotoCore/IApplyEffectHelper.h>
#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/IProgressController.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore::CoreUtil
{
template <class T>
using SP = boost::intrusive_ptr<T>;

void ApplyEffect(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings, SettingsCore& core,
                 const SP<Helpers::IApplyEffectHelper>& helper, const SP<Core::IProgressController>& progress,
                 Core::PerformanceTimer& timer, const SP<Proc::IOneInputEffectVideo>& outputEffect);

namespace Details
{
// Starts the timer (when given) and stops it when the scope ends, also by an exception.
class TimerScope
{
public:
    explicit TimerScope(Core::PerformanceTimer* timer) : m_timer(timer)
    {
        if (m_timer)
            m_timer->Start();
    }
    ~TimerScope()
    {
        if (m_timer)
            m_timer->Stop();
    }
    TimerScope(const TimerScope&) = delete;
    TimerScope& operator=(const TimerScope&) = delete;

private:
    Core::PerformanceTimer* m_timer;
};
}

// Runs the default one-input effect of the settings' class on one frame in place.
template <class P>
void ApplyEffect(const P& settings, boost::intrusive_ptr<Proc::IDataVideo>& frame, Core::PerformanceTimer* timer)
{
    const auto effect = Core::CoreManager::Instance()->GetEffectFactory()->CreateOneInputEffectVideo(
        settings.GetClassId(), Proc::ImplNames::DEFAULT, nullptr);
    effect->SetSettings(settings);
    Details::TimerScope timing(timer);
    effect->Process(frame);
}

// Runs the default two-input effect of the settings' class on `frame` in place, `second` being
// its second input.
template <class P>
void ApplyEffect(const P& settings, boost::intrusive_ptr<Proc::IDataVideo>& frame,
                 const boost::intrusive_ptr<const Proc::IDataVideo>& second, Core::PerformanceTimer* timer)
{
    const auto effect = Core::CoreManager::Instance()->GetEffectFactory()->CreateTwoInputEffectVideo(
        settings.GetClassId(), Proc::ImplNames::DEFAULT, nullptr);
    effect->SetSettings(settings);
    Details::TimerScope timing(timer);
    effect->Process(frame, second);
}
}
