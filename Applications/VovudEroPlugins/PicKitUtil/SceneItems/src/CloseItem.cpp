/*
 * Shows a tool button that closes its target when clicked, and can turn the button against its
 * group's rotation so that it stays upright.
 */
#include <Korvel/VovudEro/PicKitUtil/CloseItem.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <QGraphicsItem>
#include <QToolButton>

namespace Korvel::VovudEro
{
CloseItem::CloseItem(IClosable* target, const Positionable::Initializer& init, const QString& objectName)
    : GraphicsProxyWidget(nullptr), Positionable(*target->GetItemGroupLeader(), *this, init), target(target)
{
    auto* button = new QToolButton();
    button->setObjectName(objectName);
    // The button is the connection's context, so the connection ends with it.
    QObject::connect(button, &QToolButton::clicked, button, [this] { this->target->Close(); });
    setWidget(button);
    SetOrigin();
}

void CloseItem::CancelRotation()
{
    // The group that turns: the one holding the reference, or the reference itself when the
    // button is placed against the group.
    const QGraphicsItem* turned = reference.group() ? reference.group() : &reference;
    const double angle = turned->rotation();
    const QRectF own = boundingRect();
    const QPointF position = ComputePosition();
    const QPointF origin(initializer.originX * (own.x() + own.width()), initializer.originY * (own.y() + own.height()));
    const QPointF turnedOrigin = RotatePoint(origin, angle, own.center());
    // The position makes up for the moved pivot. At angle 0 the turned origin equals the origin,
    // and the button sits exactly at the computed position.
    setPos(position + origin - turnedOrigin);
    setTransformOriginPoint(turnedOrigin);
    setRotation(-angle);
}
}
