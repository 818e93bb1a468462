/*
 * Reports focus, geometry and mouse button events of a watched object as signals. The filters
 * share one pattern: the watched object becomes the parent, so the filter lives no longer than it
 * does, and the base class result lets every event continue. Signals go out before the watched
 * object handles the event itself.
 */
#include "UtilUI/SignalFilters.h"

#include <QEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>

namespace Korvel::Rv::UI
{
FocusSignalsFilter::FocusSignalsFilter(QObject* watched)
    : QObject(watched)
{
    // A null object leaves the filter without a parent and without events; its creator then has to
    // delete it.
    if (watched)
        watched->installEventFilter(this);
}

FocusSignalsFilter::~FocusSignalsFilter() = default;

bool FocusSignalsFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        emit Focussed(true);
    else if (event->type() == QEvent::FocusOut)
        emit Focussed(false);
    return QObject::eventFilter(watched, event);
}

GeometryChangeSignalsFilter::GeometryChangeSignalsFilter(QObject* watched)
    : QObject(watched)
{
    if (watched)
        watched->installEventFilter(this);
}

GeometryChangeSignalsFilter::~GeometryChangeSignalsFilter() = default;

bool GeometryChangeSignalsFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move)
    {
        // The cast relies on the type check above, as Qt sends Move events as QMoveEvent.
        auto* move = static_cast<QMoveEvent*>(event);
        emit Moved(move->pos(), move->oldPos());
    }
    else if (event->type() == QEvent::Resize)
    {
        auto* resize = static_cast<QResizeEvent*>(event);
        emit Resized(resize->size(), resize->oldSize());
    }
    return QObject::eventFilter(watched, event);
}

MouseButtonSignalsFilter::MouseButtonSignalsFilter(QObject* watched)
    : QObject(watched)
{
    if (watched)
        watched->installEventFilter(this);
}

MouseButtonSignalsFilter::~MouseButtonSignalsFilter() = default;

bool MouseButtonSignalsFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The signals pass on Qt's own event, which is valid only during the call, so receivers must
    // be connected directly and must not keep the pointer. In a double click, the second press
    // arrives as MouseButtonDblClick and not as another press.
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        emit MouseButtonPressed(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        emit MouseButtonReleased(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonDblClick:
        emit MouseButtonDblClicked(static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
}
