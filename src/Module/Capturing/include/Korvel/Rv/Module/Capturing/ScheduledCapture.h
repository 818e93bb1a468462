#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"

#include <chrono>
#include <memory>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Time
{
class ISystemClock;
}

namespace Korvel::Rv
{
class IScheduler;
}

namespace Korvel::Rv::UI
{
class ParentProvider;
}

namespace Korvel::Rv::Module::Capturing
{
// Asks before a recording starts when a scheduled record starts before the end of
// SCHEDULED_WINDOW (the first such record in the scheduler's order), since that one will not
// start while this one runs.
class ScheduledCapture : public IChecker
{
public:
    static constexpr std::chrono::microseconds SCHEDULED_WINDOW{std::chrono::hours(3)};

    // A null collaborator throws std::logic_error.
    ScheduledCapture(const std::shared_ptr<IScheduler>& scheduler, const std::shared_ptr<Time::ISystemClock>& clock,
                     const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                     const Korvel::NotNull<std::shared_ptr<UI::ParentProvider>>& parents);
    ~ScheduledCapture() override;

    // False when the user cancels the start.
    bool Check() override;

private:
    Korvel::NotNull<std::shared_ptr<IScheduler>> m_scheduler;
    Korvel::NotNull<std::shared_ptr<Time::ISystemClock>> m_clock;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> m_lookAndFeel;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> m_parents;
};
}
