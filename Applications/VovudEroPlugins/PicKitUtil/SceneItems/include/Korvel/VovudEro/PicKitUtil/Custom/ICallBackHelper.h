#pragma once

#include <QPointF>

namespace Korvel::VovudEro
{
class PointButtonItem;

// Receives what the user does with the point handles of a lasso.
class ICallBackHelper
{
public:
    virtual ~ICallBackHelper() = default;

    // The pressed handle was dragged by `delta` scene units since the last report.
    virtual void mouseMoveEvent(const QPointF& delta, PointButtonItem* button) = 0;
    virtual void mousePressEvent(PointButtonItem* button) = 0;
    virtual void mouseReleaseEvent(PointButtonItem* button) = 0;
    virtual void handleContextMenu(const QPointF& screenPos, PointButtonItem* button) = 0;
};
}
