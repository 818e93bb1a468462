#pragma once

#include "Korvel/NotNull.h"

#include <memory>

namespace Korvel::Rv::UI
{
class CaptureTrayIconBlocker;

// Keeps the status-bar icon's menu blocked while it lives; several guards may overlap.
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
