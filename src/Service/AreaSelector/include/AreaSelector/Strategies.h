#pragma once

#include "AreaSelector/Area.h"

#include <QCursor>
#include <QObject>

#include <memory>

class QPainter;
class QGraphicsScene;

namespace Korvel::Rv::Service::DesktopCanvas
{
class IPaintDevice;
}

namespace Korvel::Rv::Service::AreaSelector
{
// The selector holds every strategy weakly; the module that made one owns it.

class ICursorStrategy
{
public:
    virtual ~ICursorStrategy() = default;
    virtual QCursor GetCursor() = 0;
};

class IBackgroundStrategy
{
public:
    virtual ~IBackgroundStrategy() = default;
    virtual void PaintBackground(QPainter& painter, const QRectF& exposed) = 0;
};

class IForegroundStrategy
{
public:
    virtual ~IForegroundStrategy() = default;
    virtual void PaintForeground(QPainter& painter, const QRectF& exposed) = 0;
};

// Items that follow the cursor while the user points or drags.
class ISightStrategy
{
public:
    virtual ~ISightStrategy() = default;
    virtual void PrepareSight(QGraphicsScene* scene) = 0;
    virtual void UpdateSight(const QPoint& point) = 0;
    virtual void ResetSight() = 0;
};

// What lies under the cursor: an element, a window or a screen.
class IPickingStrategy
{
public:
    virtual ~IPickingStrategy() = default;
    virtual Area PickArea(const QPoint& point) = 0;
    virtual Area GetPickedArea() const = 0;
    virtual bool IsPickedAreaWindow() const = 0;
};

// Places panels around the area under selection.
class IPositioningStrategy
{
public:
    struct Context
    {
        Area area;
        std::shared_ptr<DesktopCanvas::IPaintDevice> paintDevice;
    };

    virtual ~IPositioningStrategy() = default;
    virtual void UpdatePositions(const Context& context) = 0;
};
}

Q_DECLARE_INTERFACE(Korvel::Rv::Service::AreaSelector::IPositioningStrategy, "IPositioningStrategy")
