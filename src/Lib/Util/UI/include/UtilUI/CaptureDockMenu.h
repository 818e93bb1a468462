#pragma once

#include "Korvel/PropagateConstPtr.h"

class QMenu;

namespace Korvel::Rv::UI
{
// The menu of the Dock. There is no Dock here: the installed menu is kept by the Dock
// stand-in, nothing is shown. Menus are not owned.
class CaptureDockMenu
{
public:
    CaptureDockMenu();
    ~CaptureDockMenu();

    // Remembers and installs the menu; null installs the empty menu and forgets the remembered one.
    void SetDockMenu(QMenu* menu);
    void ResetDockMenu();
    // Enables or disables the remembered menu if it still exists.
    void Enable(bool enable);

    // The menu installed now (the empty menu after a reset; null before the first call).
    QMenu* GetInstalledMenu() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
