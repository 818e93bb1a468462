#pragma once

#include "AreaSelector/DualPanelPositioningStrategy.h"

namespace Korvel::Rv::Service::AreaSelector
{
// The two panels, then a tool bar 8 units beside the vertical or the horizontal panel, or
// around the area, keeping clear of the area where it can; else at the bottom-right of the
// primary screen's available room.
class DualPanelWithToolBarPositioningStrategy : public DualPanelPositioningStrategy
{
public:
    explicit DualPanelWithToolBarPositioningStrategy(
        std::shared_ptr<IScreenLayout> screens = CreateDesktopScreenLayout());
    ~DualPanelWithToolBarPositioningStrategy() override;

    void SetPanel(QGraphicsObject* panel, Orientation orientation);
    // Null clears the tool bar.
    void SetToolBar(QGraphicsObject* toolBar);
    void UpdatePositions(const Context& context) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
