#pragma once

#include "AreaSelector/Area.h"

#include <QObject>

#include <functional>

class QKeyEvent;
class QGraphicsSceneMouseEvent;

namespace Korvel::Rv::Service::AreaSelector
{
// From the requested rectangle and the selected one to the rectangle to select; empty means
// the default correction (fitted to the screens).
using AreaCorrector = std::function<QRect(const QRect& requested, const QRect& selected)>;

// The selecting engine as the selector service sees it.
class AbstractAreaSelector : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual Area GetSelectedArea() const = 0;
    virtual Area GetTemporaryArea() const = 0;
    virtual void SelectNewArea() = 0;
    virtual void CancelSelecting() = 0;
    virtual void RequestArea(const QRect& rect, const AreaCorrector& corrector) = 0;
    virtual void RequestAreaSize(const QSize& size, const AreaCorrector& corrector) = 0;
    virtual void RequestAreaShift(const QPoint& offset, const AreaCorrector& corrector) = 0;
    virtual void Freeze(bool frozen) = 0;
    virtual bool IsFrozen() const = 0;

signals:
    void SelectingFinished();
    void SelectingCanceled();
    void SelectedAreaChanged(Korvel::Rv::Service::AreaSelector::Area area);
    void TemporaryAreaChanged(Korvel::Rv::Service::AreaSelector::Area area);
    void KeyPressed(QKeyEvent* event);
    void KeyReleased(QKeyEvent* event);
    void MousePressed(QGraphicsSceneMouseEvent* event);
    void MouseReleased(QGraphicsSceneMouseEvent* event);
    void MouseMoved(QGraphicsSceneMouseEvent* event);
    void CloseRequested();
};
}
