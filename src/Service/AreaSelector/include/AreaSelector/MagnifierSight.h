#pragma once

#include "AreaSelector/Strategies.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

class QGraphicsItem;

namespace Korvel::Rv
{
class IScreenshotTaker;
}

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
class IPaintDevice;
}

namespace Korvel::Rv::Service::AreaSelector
{
class ScreenshotTakerBelowCanvas;

// A round glass beside the cursor showing the pixels under it five times enlarged with a grid
// and a crosshair, plus dashed guides from the cursor to the desktop's edges.
class MagnifierSight : public ISightStrategy
{
public:
    // Throws std::logic_error for a null grabber or paint device.
    MagnifierSight(const std::shared_ptr<Korvel::Rv::IScreenshotTaker>& taker,
                   const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice);
    explicit MagnifierSight(const std::shared_ptr<DesktopCanvas::IDesktopView>& view);
    ~MagnifierSight() override;

    void PrepareSight(QGraphicsScene* scene) override;
    void UpdateSight(const QPoint& point) override;
    void ResetSight() override;

    // The item on the scene (null when idle), for tests and diagnostics.
    QGraphicsItem* GetItem() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// A crosshair with dashed arms, thick tails and two circles at the cursor.
class PickerSight : public ISightStrategy
{
public:
    PickerSight();
    ~PickerSight() override;

    void PrepareSight(QGraphicsScene* scene) override;
    void UpdateSight(const QPoint& point) override;
    void ResetSight() override;

    QGraphicsItem* GetItem() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
