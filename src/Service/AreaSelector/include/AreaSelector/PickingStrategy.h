#pragma once

#include "AreaSelector/Strategies.h"

#include "Korvel/PropagateConstPtr.h"

#include <functional>
#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
// Picks, live on every call, the element (with the accessibility permission and mode
// WindowsAndPanes), else the window, else the screen under a point. Points and rectangles are
// native global coordinates. The program's own windows, docks, desktops and the window
// server's windows are never picked. GUI thread only.
class PickingStrategy : public IPickingStrategy
{
public:
    enum PickingMode
    {
        WindowsOnly = 0,
        WindowsAndPanes = 1
    };

    PickingStrategy();
    ~PickingStrategy() override;

    void SetPickingModeGetter(const std::function<PickingMode()>& getter);

    Area PickArea(const QPoint& point) override;
    // The picked window as it is now; the null area when nothing or no window was picked, or
    // the window has gone.
    Area GetPickedArea() const override;
    bool IsPickedAreaWindow() const override;

    // Every pickable area: for each visible window front to back its visible elements, then
    // the window; one area per screen at the end.
    std::vector<Area> GetAllAreas() const;
    std::vector<Area> GetAllScreenAreas() const;
    Area GetScreenArea(const QPoint& point) const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
