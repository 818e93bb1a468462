#include "GrabPreparation.h"

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

namespace Korvel::Rv::ScreenDetail
{
GrabPreparation::~GrabPreparation()
{
    Release();
}

bool GrabPreparation::Prepare(GrabSession& session, const QRect& rootRect, std::size_t segments)
{
    Release();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ready = false;
        m_begun = false;
        m_released = false;
        m_warmed = 0;
    }
    m_thread = std::thread([this, &session, rootRect, segments] { Run(session, rootRect, segments); });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready; });
    return m_begun;
}

std::size_t GrabPreparation::WarmedSegments() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_warmed;
}

void GrabPreparation::Release()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

void GrabPreparation::Run(GrabSession& session, QRect rootRect, std::size_t segments)
{
    bool begun = false;
    std::size_t warmed = 0;
    try
    {
        begun = session.Begin(rootRect);
        warmed = begun ? session.WarmSegments(segments) : 0;
    }
    catch (...)
    {
        // The run begins its grab itself then, and reports what fails.
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
        session.End();
        begun = false;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_begun = begun;
    m_warmed = warmed;
    m_ready = true;
    m_changed.notify_all();
    if (!begun)
        return;
    m_changed.wait(lock, [this] { return m_released; });
    lock.unlock();
    // The connection goes with this thread; the grab over it must end first.
    session.End();
}
}
