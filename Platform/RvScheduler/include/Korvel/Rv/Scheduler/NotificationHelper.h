#pragma once

// The collaborators are complete here, so that a container can build the helper wherever it is
// resolved.
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/ISystemClock.h"

#include <memory>

namespace Korvel::Rv
{
// Announces each scheduled recording on the desktop one minute before it starts ("A recording
// is scheduled for <time>"), once per record, while scheduled recording is on. It follows the
// stored flag and schedule. Without a clock or a timer it uses the wall clock and a Qt timer of
// its own. GUI thread only.
class NotificationHelper
{
public:
    NotificationHelper(const std::shared_ptr<ICaptureSchedulerSettings>& settings,
                       const std::shared_ptr<App::ICustomizationManager>& customization,
                       const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                       const std::shared_ptr<Time::ISystemClock>& clock = nullptr,
                       const std::shared_ptr<Time::IDurationTimer>& timer = nullptr);
    ~NotificationHelper();

    NotificationHelper(const NotificationHelper&) = delete;
    NotificationHelper& operator=(const NotificationHelper&) = delete;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
