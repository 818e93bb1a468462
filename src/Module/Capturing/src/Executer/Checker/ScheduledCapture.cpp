/*
 * Asks the user before a recording that may get in the way of a scheduled one. The check takes the
 * current time from the clock, looks in the scheduler's list for a record that starts before the
 * end of the window, and passes without a word when there is none. Otherwise the answer to the
 * alert is the result: false cancels the start.
 */
#include "Korvel/Rv/Module/Capturing/ScheduledCapture.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Time/ISystemClock.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPushButton>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::Module::Capturing
{
ScheduledCapture::ScheduledCapture(const std::shared_ptr<IScheduler>& scheduler,
                                   const std::shared_ptr<Time::ISystemClock>& clock,
                                   const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                   const Korvel::NotNull<std::shared_ptr<UI::ParentProvider>>& parents)
    : m_scheduler(scheduler), m_clock(clock), m_lookAndFeel(lookAndFeel), m_parents(parents)
{
}

ScheduledCapture::~ScheduledCapture() = default;

bool ScheduledCapture::Check()
{
    // Every record that starts before the end of the window counts, one whose start has passed
    // and one of a scheduler that is off included: the user is asked rather than surprised.
    const Time::IClock::time_point limit = m_clock->Now() + SCHEDULED_WINDOW;
    const std::vector<RecordTime> schedule = m_scheduler->GetSchedule();
    // The comparison is strict and has no lower bound. If the window were five minutes and the
    // time 10:00, records at 9:50 and 10:04 would match and one at exactly 10:05 would not. The
    // first match in list order supplies the time shown.
    const auto nearby = std::find_if(schedule.begin(), schedule.end(),
                                     [&](const RecordTime& record) { return record.start < limit; });
    if (nearby == schedule.end())
        return true;

    // Goes through whole seconds since the epoch; QDateTime then gives the time of day in the
    // local time zone.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(m_clock->ToTimeT(nearby->start));
    // The application's own locale is used rather than the system's, and the pattern itself is
    // translatable.
    const QString time =
        QLocale(QString::fromStdString(m_lookAndFeel->GetCurrentLocale()))
            .toString(start.time(), QCoreApplication::translate("CaptureControllerWrapper", "hh:mm:ss"));
    // The source text is the translation key; the catalogues carry the wording.
    Util::AlertBox alert(Util::AlertBox::Warning, QString(),
                         QCoreApplication::translate("CaptureControllerWrapper",
                                                     "Comrade through %1 you schedule recording if you will be in this "
                                                     "moment, something to write, it will not start.")
                             .arg(time),
                         QMessageBox::NoButton, m_parents->GetParent());
    alert.addButton(QCoreApplication::translate("CaptureControllerWrapper", "Start Capture"), QMessageBox::AcceptRole);
    const QPushButton* cancel =
        alert.addButton(QCoreApplication::translate("CaptureControllerWrapper", "Cancel"), QMessageBox::RejectRole);
    alert.Exec();
    // Only Cancel stops the start; other outcomes count as consent.
    if (alert.clickedButton() != cancel)
        return true;
    LOG(INFO) << __PRETTY_FUNCTION__ << ": cancel start capture";
    return false;
}
}
