#pragma once

#include "Tutorial/ITutorial.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv::UI
{
class CaptureTrayIcon;
class ParentProvider;
}

namespace Korvel::Rv::Service::Tutorial
{
// The tip next to the tray icon: Exec() shows the balloon beside the icon and returns at once;
// the balloon then lives on its own until the user closes it. Without a tray nothing is shown.
class TrayIconInfo : public ITutorial
{
public:
    // Throws std::logic_error when either is null.
    TrayIconInfo(const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
                 const std::shared_ptr<UI::ParentProvider>& parentProvider);
    ~TrayIconInfo() override;

    void Exec() override;
    // The balloon, once shown, is not affected.
    void Close() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
