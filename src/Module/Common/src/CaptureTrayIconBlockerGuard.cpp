/*
 * Shares ownership of the blocker, so the object that was blocked still exists when the destructor
 * unblocks it.
 */
#include "CaptureTrayIconBlockerGuard.h"

#include "UtilUI/CaptureTrayIconBlocker.h"

namespace Korvel::Rv::UI
{
CaptureTrayIconBlockerGuard::CaptureTrayIconBlockerGuard(const std::shared_ptr<CaptureTrayIconBlocker>& blocker)
    : m_blocker(blocker)
{
    m_blocker->Block();
}

CaptureTrayIconBlockerGuard::~CaptureTrayIconBlockerGuard()
{
    m_blocker->Unblock();
}
}
