#pragma once

#include "Korvel/NotNull.h"

#include <memory>

namespace Korvel::Rv::UI
{
class CaptureTrayIconBlocker;

// Blocks the tray menu for its lifetime: Block() when built, Unblock() when destroyed.
class CaptureTrayIconBlockerGuard
{
public:
    explicit CaptureTrayIconBlockerGuard(const std::shared_ptr<CaptureTrayIconBlocker>& blocker);
    ~CaptureTrayIconBlockerGuard();
    CaptureTrayIconBlockerGuard(const CaptureTrayIconBlockerGuard&) = delete;
    CaptureTrayIconBlockerGuard& operator=(const CaptureTrayIconBlockerGuard&) = delete;

private:
    Korvel::NotNull<std::shared_ptr<CaptureTrayIconBlocker>> m_blocker;
};
}
