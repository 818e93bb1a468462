#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UI/SidebarTypes.h"

#include <QPoint>

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;
}

namespace Korvel::Rv::UI
{
// The sidebar's place and state in the application store under "Rv/Sidebar/". Nothing is
// cached; setters write only changes. The first object of a process turns a stored Hidden back
// into the last visible state, so that a run never starts with the sidebar hidden.
class SidebarSettings
{
public:
    explicit SidebarSettings(const std::shared_ptr<IApplicationSettingsManager>& settingsManager);
    ~SidebarSettings();
    SidebarSettings(SidebarSettings&&) noexcept;

    // Top-left corner in global coordinates; (16777215, 16777215), on no screen, when none is stored.
    QPoint GetSidebarPosition() const;
    void SetSidebarPosition(const QPoint& position);
    // NoEdge for a stored value outside 1 to 4.
    ScreenEdge GetSidebarScreenEdge() const;
    void SetSidebarScreenEdge(ScreenEdge edge);
    // Maximized for a stored value outside 0 to 2.
    SidebarUiState GetSidebarUiState() const;
    // A visible state is also kept as the last visible one.
    void SetSidebarUiState(const SidebarUiState& state);

    // The one-time repair runs again for the next object (tests of a restart within one process).
    static void ResetOneTimeRepair();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
