/*
 * Waits for the copy check, has `decide` build the real job, and runs it. The mutex guards the job
 * pointer and the stop and pause flags, which keep requests made before the job exists. The real
 * job runs without the lock, so other threads can still reach it.
 */
#include "CopyDecidingConversion.h"

#include <chrono>
#include <thread>

namespace Korvel::Rv::Converting
{
namespace
{
// How often the waiting job looks for the check's answer; a Stop wakes it at once.
constexpr std::chrono::milliseconds ANSWER_POLL(20);
}

CopyDecidingConversion::CopyDecidingConversion(CopySourceAnswer answer, Decide decide)
    : m_answer(std::move(answer)), m_decide(std::move(decide))
{
}

IConversionJob* CopyDecidingConversion::WaitForDecision()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The future cannot signal m_changed, hence the short timed waits, which release the mutex
        // so that Stop can get in.
        while (!m_stopped && m_answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            m_changed.wait_for(lock, ANSWER_POLL);
        if (m_stopped)
            return nullptr;
    }
    // Built without the lock, so Stop and Pause do not block meanwhile.
    std::unique_ptr<IConversionJob> job = m_decide(m_answer.get());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_job = std::move(job);
    // Requests made during m_decide found no job and are passed on here; a stop outranks a pause.
    if (m_stopped)
        m_job->Stop();
    else if (m_paused)
        m_job->Pause();
    return m_job.get();
}

IConverterObserver::StopReason CopyDecidingConversion::Run(IConversionJobEvents& events)
{
    IConversionJob* job = WaitForDecision();
    if (!job)
        return IConverterObserver::StoppedByUser;
    return job->Run(events);
}

void CopyDecidingConversion::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = true;
    if (m_job)
        m_job->Pause();
}

void CopyDecidingConversion::Resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = false;
    if (m_job)
        m_job->Resume();
}

void CopyDecidingConversion::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
    if (m_job)
        m_job->Stop();
}

int CopyDecidingConversion::GetAccelerationType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_job ? m_job->GetAccelerationType() : 0;
}
}
