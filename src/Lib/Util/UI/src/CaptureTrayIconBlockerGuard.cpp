/*
 * Holds one block on the tray icon for as long as the guard object lives.
 */
#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include "UtilUI/CaptureTrayIconBlocker.h"

#include <glog/logging.h>

#include <exception>

namespace Korvel::Rv::UI
{
CaptureTrayIconBlockerGuard::CaptureTrayIconBlockerGuard(const std::shared_ptr<CaptureTrayIconBlocker>& blocker)
    : m_blocker(blocker)
{
    m_blocker->Block();
}

CaptureTrayIconBlockerGuard::~CaptureTrayIconBlockerGuard()
{
    // An exception that left a destructor would end the program, so a failing Unblock() is only
    // logged.
    try
    {
        m_blocker->Unblock();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error.what();
    }
}
}
