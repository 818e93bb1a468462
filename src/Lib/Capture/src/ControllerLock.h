#pragma once

#include "Korvel/Exception.h"

#include <boost/throw_exception.hpp>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Korvel::Rv
{
// A non-recursive mutex that knows its holder, so that a call back into a controller from one of
// its own notifications fails loudly instead of deadlocking.
class ControllerMutex
{
public:
    void Lock()
    {
        if (IsHeldByThisThread())
            boost::throw_exception(Korvel::AddStack(std::logic_error(
                                       "The capture controller was called again from one of its own notifications; "
                                       "post such calls to the GUI thread")),
                                   BOOST_CURRENT_LOCATION);
        m_mutex.lock();
        m_holder.store(std::this_thread::get_id());
    }

    void Unlock()
    {
        m_holder.store(std::thread::id());
        m_mutex.unlock();
    }

    bool IsHeldByThisThread() const { return m_holder.load() == std::this_thread::get_id(); }

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_holder{};
};

class ControllerLock
{
public:
    explicit ControllerLock(ControllerMutex& mutex)
        : m_mutex(mutex)
    {
        m_mutex.Lock();
    }
    ~ControllerLock() { m_mutex.Unlock(); }
    ControllerLock(const ControllerLock&) = delete;
    ControllerLock& operator=(const ControllerLock&) = delete;

private:
    ControllerMutex& m_mutex;
};
}
