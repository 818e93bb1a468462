#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>

namespace Korvel::Rv::Service::DesktopCanvas
{
// The canvas as a surface: its extent, the mapping between global desktop and scene
// coordinates, repainting and the device pixels per unit of the screens.
class IPaintDevice
{
public:
    virtual ~IPaintDevice() = default;
    virtual QRegion GetSceneBoundingRegion() const = 0;
    virtual QRegion GetGlobalBoundingRegion() const = 0;
    virtual QRect GetSceneBoundingRect() const = 0;
    virtual QRect GetGlobalBoundingRect() const = 0;
    virtual QPoint MapGlobalToScene(const QPoint& point) const = 0;
    virtual QRect MapGlobalToScene(const QRect& rect) const = 0;
    virtual QRegion MapGlobalToScene(const QRegion& region) const = 0;
    virtual QPoint MapSceneToGlobal(const QPoint& point) const = 0;
    virtual QRect MapSceneToGlobal(const QRect& rect) const = 0;
    virtual QRegion MapSceneToGlobal(const QRegion& region) const = 0;
    virtual void Update() = 0;
    virtual void UpdateScene(const QRegion& region) = 0;
    virtual void UpdateGlobal(const QRegion& region) = 0;
    virtual double GetScaleFactor(const QPoint& point) const = 0;
    virtual double GetMaxScaleFactor(const QRect& rect) const = 0;
    virtual double GetMinScaleFactor(const QRect& rect) const = 0;
    virtual double GetMaxScaleFactor() const = 0;
    virtual double GetMinScaleFactor() const = 0;
};
}
