#pragma once

#include "AreaSelector/ScreenLayout.h"
#include "AreaSelector/Strategies.h"

#include "Korvel/PropagateConstPtr.h"

class QGraphicsObject;

namespace Korvel::Rv::Service::AreaSelector
{
// Keeps a wide and a tall panel around the area so that they meet at one corner and form an
// L: outside the area at a corner where both fit on a screen, else inside its bottom-right
// corner, else wherever the free room on the screens allows, else at the primary screen's
// top-left. Scene coordinates are global screen coordinates. GUI thread only.
class DualPanelPositioningStrategy : public IPositioningStrategy
{
public:
    enum Orientation
    {
        Horizontal = 0,
        Vertical = 1
    };

    explicit DualPanelPositioningStrategy(std::shared_ptr<IScreenLayout> screens = CreateDesktopScreenLayout());
    ~DualPanelPositioningStrategy() override;
    DualPanelPositioningStrategy(const DualPanelPositioningStrategy&) = delete;
    DualPanelPositioningStrategy& operator=(const DualPanelPositioningStrategy&) = delete;

    // A null panel changes nothing.
    void SetPanel(QGraphicsObject* panel, Orientation orientation);
    void UpdatePositions(const Context& context) override;

protected:
    const std::shared_ptr<IScreenLayout>& GetScreenLayout() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
