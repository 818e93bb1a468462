/*
 * Forwards the start and end of recordings from the capture controller to the scheduler, moving
 * each call to the GUI thread. Events set or clear a flag and then go through ToScheduler, which
 * calls directly or queues. The flag lets the destructor report an end that has not been heard
 * yet.
 */
#include "Observers/SchedulerCaptureObserver.h"

#include "Korvel/Rv/Scheduler/IScheduler.h"

#include <QCoreApplication>
#include <QThread>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::Rv::Module::Capturing
{
SchedulerCaptureObserver::SchedulerCaptureObserver(const std::shared_ptr<ICaptureControllerEx>& controller,
                                                   const std::shared_ptr<IScheduler>& scheduler)
    : m_controller(controller), m_scheduler(scheduler)
{
    // Checked before registering, so a constructor that throws leaves no dangling observer in the
    // controller.
    if (!m_controller || !m_scheduler)
        throw std::logic_error("NotNull can not initialized by null");
    m_controller->RegisterEventHandler(this);
}

SchedulerCaptureObserver::~SchedulerCaptureObserver()
{
    // Unregistering comes first, and exchange then reads and clears the flag in one step, so an
    // end already reported is not repeated here.
    m_controller->UnregisterEventHandler(this);
    // The state lets go once it has stopped its recording; the end may be reported after this.
    if (m_started.exchange(false))
        ToScheduler(&IScheduler::OnRecordingEnded);
}

void SchedulerCaptureObserver::AfterCaptureStarted(const std::shared_ptr<IProject>&, const CaptureSettings&,
                                                   const std::vector<Provider>&)
{
    m_started = true;
    ToScheduler(&IScheduler::OnRecordingStarted);
}

void SchedulerCaptureObserver::AfterCaptureStopped(const std::shared_ptr<IProject>&)
{
    m_started = false;
    ToScheduler(&IScheduler::OnRecordingEnded);
}

void SchedulerCaptureObserver::OnCaptureError(const std::exception_ptr&)
{
    // An error counts as the end of the recording; with the flag cleared, the destructor adds no
    // second one.
    m_started = false;
    ToScheduler(&IScheduler::OnRecordingEnded);
}

void SchedulerCaptureObserver::ToScheduler(void (IScheduler::*entry)())
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no event loop to tell the scheduler on";
        return;
    }
    if (QThread::currentThread() == application->thread())
    {
        ((*m_scheduler).*entry)();
        return;
    }
    // From the engine's threads: queued to the GUI thread, for as long as the scheduler lives.
    const std::weak_ptr<IScheduler> weak = m_scheduler;
    // The queued call captures the weak pointer and the entry but not `this`, so it may run after
    // the observer is gone.
    QMetaObject::invokeMethod(
        application,
        [weak, entry] {
            if (const std::shared_ptr<IScheduler> scheduler = weak.lock())
                ((*scheduler).*entry)();
        },
        Qt::QueuedConnection);
}
}
