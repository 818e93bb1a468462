#include "AreaSelector/DesktopAreaSelectorScene.h"

#include "AreaSelector/RectAndPositioningTools.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// Emits the signal with the event cleared first; true when a receiver accepted it.
template <class Event, class Emit>
bool TellFirst(Event* event, Emit emitSignal)
{
    const bool accepted = event->isAccepted();
    event->setAccepted(false);
    emitSignal();
    const bool taken = event->isAccepted();
    event->setAccepted(accepted || taken);
    return taken;
}
}

DesktopAreaSelectorScene::DesktopAreaSelectorScene(QObject* parent)
    : QGraphicsScene(parent)
{
    setBackgroundBrush(QBrush(defaultFrameBackgroundColor, Qt::SolidPattern));
    setFocusOnTouch(false);
}

void DesktopAreaSelectorScene::SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy)
{
    m_background = strategy;
}

void DesktopAreaSelectorScene::SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy)
{
    m_foreground = strategy;
}

void DesktopAreaSelectorScene::keyPressEvent(QKeyEvent* event)
{
    if (!TellFirst(event, [&] { emit KeyPressed(event); }))
        QGraphicsScene::keyPressEvent(event);
}

void DesktopAreaSelectorScene::keyReleaseEvent(QKeyEvent* event)
{
    if (!TellFirst(event, [&] { emit KeyReleased(event); }))
        QGraphicsScene::keyReleaseEvent(event);
}

void DesktopAreaSelectorScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    emit MousePressed(event);
    if (!event->isAccepted())
        QGraphicsScene::mousePressEvent(event);
}

// A press soon after another one at the same place comes as a double click (the application
// counts clicks across all its windows, so the click that started the selection counts too):
// for the selector it is a press like any other.
void DesktopAreaSelectorScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    emit MousePressed(event);
    if (!event->isAccepted())
        QGraphicsScene::mouseDoubleClickEvent(event);
}

void DesktopAreaSelectorScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    emit MouseMoved(event);
    if (!event->isAccepted())
        QGraphicsScene::mouseMoveEvent(event);
}

void DesktopAreaSelectorScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    emit MouseReleased(event);
    if (!event->isAccepted())
        QGraphicsScene::mouseReleaseEvent(event);
}

void DesktopAreaSelectorScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    if (const auto strategy = m_background.lock())
        strategy->PaintBackground(*painter, rect);
}

void DesktopAreaSelectorScene::drawForeground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawForeground(painter, rect);
    if (const auto strategy = m_foreground.lock())
        strategy->PaintForeground(*painter, rect);
}
}
