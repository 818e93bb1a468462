#pragma once

#include "Capture/CaptureSourceProxy.h"
#include "Capture/ThreadSafeQueue.h"
#include "Korvel/Core/Statistics.h"

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace Korvel::Rv
{
// Decouples a device from the pull of the media framework: a capture thread of its own reads the
// inner chain and fills a bounded queue that Read empties. Above the bound the queue drops the
// oldest data spread evenly (raw frames only; the audio bound is effectively unlimited).
//
// A failure on the capture thread reaches the consumer: the next Read rethrows it, even when data
// is still queued. If the inner source does not report that it captures within the start limit
// after StartCapture, the capture thread reports an ICaptureSource::ReadException that way.
template <class Interface>
class CaptureSourceQueue : public CaptureSourceProxy<Interface>
{
public:
    using Data = CaptureDataOf<Interface>;
    static constexpr std::chrono::milliseconds kDefaultStartLimit{10000};

    CaptureSourceQueue(boost::intrusive_ptr<Interface> inner, int maxQueueSize,
                       std::chrono::milliseconds startLimit = kDefaultStartLimit)
        : CaptureSourceProxy<Interface>(std::move(inner))
        , m_queue(maxQueueSize)
        , m_bound(maxQueueSize)
        , m_startLimit(startLimit)
    {
    }

    ~CaptureSourceQueue() override
    {
        try
        {
            if (this->m_inner->IsCapturing())
                this->m_inner->StopCapture();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
        }
        CancelCaptureThread();
        JoinCaptureThread();
    }

    void StartCapture() override
    {
        if (this->m_inner->IsCapturing())
            boost::throw_exception(Korvel::AddStack(std::logic_error("Capturing has started already")),
                                   BOOST_CURRENT_LOCATION);

        JoinCaptureThread();
        m_queue.ResetState();
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            m_storedException = nullptr;
            m_cancelled = false;
        }
        m_thread = std::thread([this] { RunCaptureThread(); });

        try
        {
            this->m_inner->StartCapture();
        }
        catch (...)
        {
            CancelCaptureThread();
            JoinCaptureThread();
            m_queue.Release();
            throw;
        }
    }

    void StopCapture() override
    {
        if (!this->m_inner->IsCapturing())
            boost::throw_exception(Korvel::AddStack(std::logic_error("Capturing has stopped already")),
                                   BOOST_CURRENT_LOCATION);

        CancelCaptureThread();
        this->m_inner->StopCapture();
        JoinCaptureThread();
        m_queue.Release();
        if (const std::uint64_t dropped = m_queue.Dropped())
            LOG(INFO) << __PRETTY_FUNCTION__ << ": " << dropped << " items dropped since the queue was made (bound "
                      << m_bound << ")";
    }

    // The inner source's statistics and "Dropped": the items this queue has dropped (count).
    Korvel::Core::Property GetStatistic() const override
    {
        Korvel::Core::Property statistic = this->m_inner->GetStatistic();
        statistic.Add(Korvel::Core::MakeStatistics("Dropped", 0, m_queue.Dropped()));
        return statistic;
    }

    boost::intrusive_ptr<Data> Read() override
    {
        RethrowStoredException();
        boost::intrusive_ptr<Data> data;
        try
        {
            m_queue.WaitAndPop(data);
        }
        catch (const Korvel::Util::QueueReleasedException&)
        {
            // A failure released the queue as well: report it rather than an end of stream.
            RethrowStoredException();
            return nullptr;
        }
        RethrowStoredException();
        return data;
    }

private:
    void RunCaptureThread()
    {
        try
        {
            if (!WaitForInnerStart())
                return;
            while (boost::intrusive_ptr<Data> data = this->m_inner->Read())
                m_queue.Push(data);
            // The inner source ended: the consumer gets what is queued, then the end.
            m_queue.Release();
        }
        catch (...)
        {
            {
                std::lock_guard<std::mutex> lock(m_stateMutex);
                m_storedException = std::current_exception();
            }
            m_queue.Release();
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
        }
    }

    // True once the inner source captures; false when the start was given up; throws when the
    // source does not start within the limit.
    bool WaitForInnerStart()
    {
        const auto deadline = std::chrono::steady_clock::now() + m_startLimit;
        for (;;)
        {
            if (this->m_inner->IsCapturing())
                return true;
            std::unique_lock<std::mutex> lock(m_stateMutex);
            if (m_cancelled)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
            {
                boost::throw_exception(
                    Korvel::AddStack(ICaptureSource::ReadException(
                        CaptureSourceKindOf<Interface>(),
                        "The capture source did not start within " + std::to_string(m_startLimit.count()) + " ms")),
                    BOOST_CURRENT_LOCATION);
            }
            m_stateChanged.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_cancelled; });
        }
    }

    void RethrowStoredException()
    {
        std::exception_ptr stored;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            stored = m_storedException;
        }
        if (stored)
            std::rethrow_exception(stored);
    }

    void CancelCaptureThread()
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_cancelled = true;
        m_stateChanged.notify_all();
    }

    void JoinCaptureThread()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    Korvel::Util::ThreadSafeQueue<boost::intrusive_ptr<Data>> m_queue;
    const int m_bound;
    std::chrono::milliseconds m_startLimit;
    std::thread m_thread;
    std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
    std::exception_ptr m_storedException;
    bool m_cancelled = false;
};
}
