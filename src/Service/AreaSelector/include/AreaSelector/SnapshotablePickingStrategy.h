#pragma once

#include "AreaSelector/PickingStrategy.h"

#include "ScreenshotTaker/ISnapshotable.h"

namespace Korvel::Rv::Service::AreaSelector
{
// Picking that can freeze: after TakeSnapshot() it picks from the areas listed at that moment
// only, so that picking over frozen screens matches the frozen picture.
class SnapshotablePickingStrategy : public PickingStrategy, public Korvel::Rv::ISnapshotable
{
public:
    SnapshotablePickingStrategy();
    ~SnapshotablePickingStrategy() override;

    Area PickArea(const QPoint& point) override;
    Area GetPickedArea() const override;
    bool IsPickedAreaWindow() const override;
    bool HasSnapshot() const override;
    void TakeSnapshot() override;
    void DeleteSnapshot() override;

private:
    std::vector<Area> m_snapshot;
};
}
