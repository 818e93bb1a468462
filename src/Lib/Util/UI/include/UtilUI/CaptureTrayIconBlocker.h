#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv::UI
{
class CaptureTrayIcon;

// Keeps the tray menu disabled while anybody holds a block. Every Block() must be balanced by
// one Unblock(); an Unblock() without a block is logged and changes nothing.
class CaptureTrayIconBlocker
{
public:
    explicit CaptureTrayIconBlocker(const std::shared_ptr<CaptureTrayIcon>& trayIcon);
    ~CaptureTrayIconBlocker();

    void Block();
    void Unblock();
    // The number of blocks held now.
    long long GetBlockCount() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
