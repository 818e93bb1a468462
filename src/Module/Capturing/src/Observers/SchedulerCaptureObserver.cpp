#include "Observers/SchedulerCaptureObserver.h"

#include "Korvel/Rv/Scheduler/IScheduler.h"

#include <QCoreApplication>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::Rv::Module::Capturing
{
SchedulerCaptureObserver::SchedulerCaptureObserver(const std::shared_ptr<ICaptureControllerEx>& controller,
                                                   const std::shared_ptr<IScheduler>& scheduler)
    : m_controller(controller), m_scheduler(scheduler)
{
    if (!m_controller || !m_scheduler)
        throw std::logic_error("NotNull can not initialized by null");
    m_controller->RegisterEventHandler(this);
}

SchedulerCaptureObserver::~SchedulerCaptureObserver()
{
    m_controller->UnregisterEventHandler(this);
}

void SchedulerCaptureObserver::AfterCaptureStarted(const std::shared_ptr<IProject>&, const CaptureSettings&,
                                                   const std::vector<Provider>&)
{
    ToScheduler(&IScheduler::OnRecordingStarted);
}

void SchedulerCaptureObserver::AfterCaptureStopped(const std::shared_ptr<IProject>&)
{
    ToScheduler(&IScheduler::OnRecordingEnded);
}

void SchedulerCaptureObserver::OnCaptureError(const std::exception_ptr&)
{
    ToScheduler(&IScheduler::OnRecordingEnded);
}

void SchedulerCaptureObserver::ToScheduler(void (IScheduler::*entry)())
{
    // Always queued, also from the GUI thread, so that the scheduler hears the reports in their
    // order; the call holds the scheduler, so it lands even when the recording state is gone.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no event loop to tell the scheduler on";
        return;
    }
    const std::shared_ptr<IScheduler> scheduler = m_scheduler;
    QMetaObject::invokeMethod(application, [scheduler, entry] { ((*scheduler).*entry)(); }, Qt::QueuedConnection);
}
}
