#pragma once

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <QGraphicsItem>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSizeF>

class QGraphicsScene;
class QKeyEvent;

namespace Korvel::Rv::Service::ScreenPainting
{
// The items under a press: those whose shape meets a circle of 5 units around the point,
// topmost first.
QList<QGraphicsItem*> ItemsUnderPress(QGraphicsScene& scene, const QPointF& point);

// The first item of type T from `item` up through its parents; null when there is none.
template <class T>
T* FindGroupUp(QGraphicsItem* item);

// Whether the keyboard belongs to another item than `activeGroup`: a text being edited, or a
// text field, combo box or spin box inside a proxy widget. Free without a scene or focus item.
bool KeysTakenByAnotherItem(const QGraphicsScene* scene, const QGraphicsItem* activeGroup);

// The one-unit step of an arrow key pressed with no modifier but the keypad flag; false for any
// other key.
bool ArrowStep(const QKeyEvent& event, QPoint& step);

// The size of the storage's current frame (1 x 1 in screen painting); 1 x 1 when it has none.
QSizeF FrameSize(const PhotoCore::IPhotoCoreUndo& storage);

// Stores the shape moved by the offset as one step.
void StoreNudged(PhotoCore::IPhotoCoreUndo& storage, const PhotoCore::ShapeInfoBase& shape, const QPoint& offset);

// Moves a tool's registration from the source it holds to the next one (either may be null).
template <class Held, class Next, class Observer>
void Rebind(Held& held, const Next& next, Observer* observer)
{
    if (held)
        held->UnregisterEventHandler(observer);
    held = next;
    if (held)
        held->RegisterEventHandler(observer);
}

template <class T>
T* FindGroupUp(QGraphicsItem* item)
{
    for (; item; item = item->parentItem())
        if (auto* group = dynamic_cast<T*>(item))
            return group;
    return nullptr;
}
}
