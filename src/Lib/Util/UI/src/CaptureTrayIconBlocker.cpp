/*
 * Counts block requests for the tray icon, so that several callers can block it independently.
 * Only the step from 0 to 1 disables the icon and only the step back to 0 enables it: after Block,
 * Block, Unblock the count is 1 and the icon is still disabled.
 */
#include "UtilUI/CaptureTrayIconBlocker.h"

#include "UtilUI/CaptureTrayIcon.h"

#include "Korvel/NotNull.h"

#include <glog/logging.h>

#include <cstdint>
#include <mutex>

namespace Korvel::Rv::UI
{
struct CaptureTrayIconBlocker::Impl
{
    explicit Impl(const std::shared_ptr<CaptureTrayIcon>& icon)
        : trayIcon(icon)
    {
    }

    mutable std::mutex mutex;
    std::int64_t count = 0;
    Korvel::NotNull<std::shared_ptr<CaptureTrayIcon>> trayIcon;
};

CaptureTrayIconBlocker::CaptureTrayIconBlocker(const std::shared_ptr<CaptureTrayIcon>& trayIcon)
    : m_impl(new Impl(trayIcon))
{
}

CaptureTrayIconBlocker::~CaptureTrayIconBlocker() = default;

void CaptureTrayIconBlocker::Block()
{
    // The icon is switched under the lock, so count and icon change together. The mutex is not
    // recursive: nothing that Enable() sets off may call this blocker again on the same thread.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->count++ == 0)
        m_impl->trayIcon->Enable(false);
}

void CaptureTrayIconBlocker::Unblock()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // An unmatched call leaves the count at 0; at -1 the next Block() would miss the step from 0
    // and not disable the icon.
    if (m_impl->count == 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Inconsistent Block/Unblock calls";
        return;
    }
    if (--m_impl->count == 0)
        m_impl->trayIcon->Enable(true);
}

long long CaptureTrayIconBlocker::GetBlockCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->count;
}
}
